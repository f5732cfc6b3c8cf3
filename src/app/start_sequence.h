#pragma once

#include "app/video_player_app.h"

#include <QCoroTask>
#include <QQmlApplicationEngine>
#include <QStringList>

// The program's start: opens the process-wide services in their fixed order, then
// shows the window and runs the application root.
class StartSequence {
public:
    explicit StartSequence(QStringList arguments);

    // Resolves to false when the library could not be opened or the views not
    // loaded (the reason is logged).
    QCoro::Task<bool> run();

private:
    VideoPlayerApp m_app;
    // Declared after the root so that the window goes first at the end.
    QQmlApplicationEngine m_engine;
};
