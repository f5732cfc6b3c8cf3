#pragma once

#include "app/video_player_app.h"

#include <QCoroTask>
#include <QStringList>

class QQmlApplicationEngine;

// The program's start: opens the process-wide services in their fixed order, then
// shows the window and runs the application root.
class StartSequence {
public:
    StartSequence(QQmlApplicationEngine& engine, QStringList arguments);

    // Resolves to false when the library could not be opened or the views not
    // loaded (the reason is logged).
    QCoro::Task<bool> run();

private:
    QQmlApplicationEngine& m_engine;
    VideoPlayerApp m_app;
};
