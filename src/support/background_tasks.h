#pragma once

#include "support/wakeup.h"

#include <QCoroTask>
#include <memory>

// Fire-and-forget tasks of one owner, counted so that the owner (or a test) can
// wait until all of them have finished. A task's error is dropped: callers log
// what they need before it escapes. The count lives apart from the owner, so a
// task that ends after its owner is gone touches nothing freed.
class BackgroundTasks {
public:
    void start(QCoro::Task<> task);
    int pending() const { return _state->pending; }
    // Completes once no started task is still running.
    QCoro::Task<> idle();

private:
    struct State {
        int pending = 0;
        Wakeup idle;
    };
    static QCoro::Task<> track(std::shared_ptr<State> state, QCoro::Task<> task);

    std::shared_ptr<State> _state = std::make_shared<State>();
};
