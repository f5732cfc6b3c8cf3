#pragma once

#include "app/desktop/desktop_integration.h"
#include "app/video_player_app.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QQmlApplicationEngine>
#include <QStringList>
#include <memory>

class SingleInstance;

// The program's start: opens the process-wide services in their fixed order, then
// shows the window and runs the application root.
class StartSequence {
public:
    static QString startFailureHeading() {
        return QCoreApplication::translate("StartSequence", "Corvanel cannot open its library");
    }
    static QString startFailureClose() { return QCoreApplication::translate("StartSequence", "Close"); }

    // Later starts' arguments arrive through `instance` when it is given.
    explicit StartSequence(QStringList arguments, SingleInstance* instance = nullptr);

    // Resolves to false when the library could not be opened or the views not
    // loaded (the reason is logged). A library that cannot be opened is also
    // reported in a window of its own, with its path; the task ends when that
    // window is closed.
    QCoro::Task<bool> run();

private:
    QCoro::Task<> showStartFailure(QString reason, QString path);

    VideoPlayerApp _app;
    // Declared after the root so that the window goes first at the end.
    QQmlApplicationEngine _engine;
    SingleInstance* _instance;
    // Declared after the window's engine so that it goes before the window.
    std::unique_ptr<DesktopIntegration> _desktop;
};
