#pragma once

#include "support/wakeup.h"

#include <QCoroTask>

// Fire-and-forget tasks of one owner, counted so that the owner (or a test) can
// wait until all of them have finished. A task's error is dropped: callers log
// what they need before it escapes.
class BackgroundTasks {
public:
    void start(QCoro::Task<> task);
    int pending() const { return m_pending; }
    // Completes once no started task is still running.
    QCoro::Task<> idle();

private:
    static QCoro::Task<> track(BackgroundTasks* self, QCoro::Task<> task);

    int m_pending = 0;
    Wakeup m_idle;
};
