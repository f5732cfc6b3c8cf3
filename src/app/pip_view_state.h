#pragma once

#include "player/media_engine.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

// What a picture-in-picture view shows of the player and how its controls drive
// it: the play state, position, length and progress as the player reports them,
// and the seek slider, which shows the value the user drags while it is held and
// seeks when it is let go (its buttons are the action table's). The reports are followed while the view holds
// the engine and no longer once it is let go.
class PipViewState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MediaEngine* engine READ engine WRITE setEngine NOTIFY engineChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(double position READ position NOTIFY positionChanged)
    Q_PROPERTY(double length READ length NOTIFY lengthChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(bool dragging READ dragging NOTIFY draggingChanged)
    // What the seek slider shows, 0–1.
    Q_PROPERTY(double sliderValue READ sliderValue NOTIFY sliderValueChanged)

public:
    explicit PipViewState(QObject* parent = nullptr);

    MediaEngine* engine() const { return _engine; }
    void setEngine(MediaEngine* engine);
    bool playing() const { return _playing; }
    double position() const { return _position; }
    double length() const { return _length; }
    double progress() const { return _progress; }
    bool dragging() const { return _dragging; }
    double sliderValue() const { return _dragging ? _dragValue : _progress; }

    Q_INVOKABLE void startDrag();
    Q_INVOKABLE void moveDrag(double value);
    Q_INVOKABLE void endDrag(double value);

signals:
    void engineChanged();
    void playingChanged();
    void positionChanged();
    void lengthChanged();
    void progressChanged();
    void draggingChanged();
    void sliderValueChanged();

private:
    void _onPlaying(bool playing);
    void _onLength(double seconds);
    void _onPosition(double seconds);
    void _setProgress(double progress);
    void _setDragging(bool dragging);

    QPointer<MediaEngine> _engine;
    bool _playing = false;
    double _position = 0;
    double _length = 0;
    double _progress = 0;
    bool _dragging = false;
    double _dragValue = 0;
};
