#pragma once

#include <QPointer>
#include <QStringList>
#include <memory>

class QQmlApplicationEngine;
class QQmlComponent;
class QQuickWindow;
class VideoPlayerAppState;
struct AppServices;

// The root object made by the start sequence: it owns the root state and shows the
// main window bound to it.
class VideoPlayerApp {
public:
    explicit VideoPlayerApp(QStringList arguments);
    ~VideoPlayerApp();

    // Makes the root over `services` and loads the window (hidden); the root's slow
    // start runs after the window's first frame. Returns the window, or null when
    // the views could not be loaded. The engine's windows must go before this
    // object (the root lives as long as its window).
    QQuickWindow* run(QQmlApplicationEngine& engine, const AppServices& services);
    // Starts reading the views and their imports on the engine's loader thread, so
    // that the other core does it while the library opens; run() then takes them
    // as far as they got. Optional.
    void prepare(QQmlApplicationEngine& engine);
    VideoPlayerAppState* state() const { return _state.get(); }

private:
    QStringList _arguments;
    std::unique_ptr<VideoPlayerAppState> _state;
    // Owned by the engine; gone once run() has loaded the views.
    QPointer<QQmlComponent> _preparedViews;
};
