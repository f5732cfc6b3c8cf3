/*
 * Counts each task before running it, because a task that completes at once lowers the count
 * inside start(); idle() checks the count again after every wake-up.
 */
#include "support/background_tasks.h"

void BackgroundTasks::start(QCoro::Task<> task) {
    ++_state->pending;
    track(_state, std::move(task));
}

QCoro::Task<> BackgroundTasks::track(std::shared_ptr<State> state, QCoro::Task<> task) {
    try {
        co_await std::move(task);
    } catch (...) {
    }
    if (--state->pending == 0)
        state->idle.notify();
}

QCoro::Task<> BackgroundTasks::idle() {
    const std::shared_ptr<State> state = _state;
    while (state->pending > 0)
        co_await state->idle.wait();
}
