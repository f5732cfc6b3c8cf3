#pragma once

#include <QCoroTask>
#include <QObject>

// Fire-and-forget tasks of one owner, counted so that the owner (or a test) can
// wait until all of them have finished. A task's error is dropped: callers log
// what they need before it escapes.
class BackgroundTasks : public QObject {
    Q_OBJECT
public:
    void start(QCoro::Task<> task);
    int pending() const { return m_pending; }
    // Completes once no started task is still running.
    QCoro::Task<> idle();

signals:
    void becameIdle();

private:
    static QCoro::Task<> track(BackgroundTasks* self, QCoro::Task<> task);

    int m_pending = 0;
};
