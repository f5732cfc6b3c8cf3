#pragma once

#include <QObject>
#include <QQmlEngine>

// Opens the media library ahead of a playback the views see coming: a pointer on a
// playable card, the link box taking focus, a file dragged over the window. The
// program does not open it at start, and the first playback would otherwise wait
// for it on the interface thread.
class PlayerWarmUp : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Cheap after the first call: views may call it on every sign.
    Q_INVOKABLE static void expectPlayback();
};
