#pragma once

#include "models/window_geometry.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <chrono>
#include <optional>

class QWindow;
class VideoPlayerAppState;

// Keeps the main window's place across starts: shows the window where the
// settings say it last was (when that is still on a screen) and saves its normal
// frame and maximised state as they change. The shrunk picture-in-picture window,
// full screen and a minimised window are never saved.
class WindowPlacement : public QObject {
    Q_OBJECT

public:
    // Saves wait `settle` after the last move so that a drag is saved once.
    WindowPlacement(QWindow& window, VideoPlayerAppState& root,
                    std::chrono::milliseconds settle = std::chrono::milliseconds(400),
                    QObject* parent = nullptr);

    // Shows the window at the saved place, maximised when it was.
    void show();

    // Whether a saved frame can be used on screens with these available areas:
    // enough of it to grab and move lies on one of them.
    static bool reachable(const QRect& frame, const QList<QRect>& screens);

private:
    void _onWindowChanged();
    void _save();

    QPointer<QWindow> _window;
    VideoPlayerAppState& _root;
    QTimer _settle;
    bool _shown = false;
    std::optional<WindowGeometry> _current;
};
