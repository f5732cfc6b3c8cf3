#include "support/background_tasks.h"

void BackgroundTasks::start(QCoro::Task<> task) {
    ++m_pending;
    track(this, std::move(task));
}

QCoro::Task<> BackgroundTasks::track(BackgroundTasks* self, QCoro::Task<> task) {
    try {
        co_await std::move(task);
    } catch (...) {
    }
    if (--self->m_pending == 0)
        self->m_idle.notify();
}

QCoro::Task<> BackgroundTasks::idle() {
    while (m_pending > 0)
        co_await m_idle.wait();
}
