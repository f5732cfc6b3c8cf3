#pragma once

#include <QStringList>
#include <memory>

class QQmlApplicationEngine;
class QQuickWindow;
class VideoPlayerAppState;

// The root object made by the start sequence: it owns the root state and shows the
// main window bound to it.
class VideoPlayerApp {
public:
    explicit VideoPlayerApp(QStringList arguments);
    ~VideoPlayerApp();

    // Loads the window (hidden); the root's slow start runs after its first frame.
    // Returns the window, or null when the views could not be loaded.
    QQuickWindow* run(QQmlApplicationEngine& engine);
    VideoPlayerAppState* state() const { return m_state.get(); }

private:
    QStringList m_arguments;
    std::unique_ptr<VideoPlayerAppState> m_state;
};
