#pragma once

#include <QCoroTask>
#include <QStringList>

class QQmlApplicationEngine;

// The program's start: opens the process-wide services in their fixed order, then
// shows the window.
class StartSequence {
public:
    StartSequence(QQmlApplicationEngine& engine, QStringList arguments);

    // Resolves to false when the library could not be opened (the reason is logged).
    QCoro::Task<bool> run();

private:
    QQmlApplicationEngine& m_engine;
    QStringList m_arguments;
};
