#pragma once

#include <QDateTime>
#include <QObject>
#include <QQmlEngine>
#include <QTimer>

// Whether the controls over the video show: they appear while the pointer moves
// over the picture and fade 3 seconds after it stops while the video plays; they
// stay while paused, loading or showing an error. In full screen the pointer hides
// with them. The 3 seconds are read from Clock, so tests move time instead of
// waiting.
class VideoAreaState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool playing READ playing WRITE setPlaying NOTIFY playingChanged)
    Q_PROPERTY(bool loading READ loading WRITE setLoading NOTIFY loadingChanged)
    Q_PROPERTY(bool errorShown READ errorShown WRITE setErrorShown NOTIFY errorShownChanged)
    Q_PROPERTY(bool fullscreen READ fullscreen WRITE setFullscreen NOTIFY fullscreenChanged)
    // The pointer rests on the controls themselves: they stay while it does.
    Q_PROPERTY(bool pointerOnControls READ pointerOnControls WRITE setPointerOnControls NOTIFY
                   pointerOnControlsChanged)
    // The pointer moved over the area within the last 3 seconds (or the video is
    // paused since).
    Q_PROPERTY(bool controlsShown READ controlsShown NOTIFY controlsShownChanged)
    Q_PROPERTY(bool overlayVisible READ overlayVisible NOTIFY overlayVisibleChanged)
    Q_PROPERTY(bool pointerHidden READ pointerHidden NOTIFY pointerHiddenChanged)

public:
    static constexpr int kHideDelayMs = 3000;
    // How often a pending hide looks at the clock.
    static constexpr int kCheckIntervalMs = 100;

    explicit VideoAreaState(QObject* parent = nullptr);

    bool playing() const { return _playing; }
    void setPlaying(bool playing);
    bool loading() const { return _loading; }
    void setLoading(bool loading);
    bool errorShown() const { return _errorShown; }
    void setErrorShown(bool shown);
    bool fullscreen() const { return _fullscreen; }
    void setFullscreen(bool fullscreen);
    bool pointerOnControls() const { return _pointerOnControls; }
    void setPointerOnControls(bool on);
    bool controlsShown() const { return _controlsShown; }
    bool overlayVisible() const {
        return _controlsShown || _pointerOnControls || !_playing || _loading || _errorShown;
    }
    bool pointerHidden() const { return _fullscreen && !overlayVisible(); }

    Q_INVOKABLE void pointerMoved();
    Q_INVOKABLE void pointerLeft();

signals:
    void playingChanged();
    void loadingChanged();
    void errorShownChanged();
    void fullscreenChanged();
    void pointerOnControlsChanged();
    void controlsShownChanged();
    void overlayVisibleChanged();
    void pointerHiddenChanged();

private:
    // Runs `change`, then announces the derived values that it changed.
    template <typename Change> void update(Change change);
    void setControlsShown(bool shown);
    void checkHide();

    bool _playing = false;
    bool _loading = false;
    bool _errorShown = false;
    bool _fullscreen = false;
    bool _pointerOnControls = false;
    bool _controlsShown = false;
    QDateTime _hideAt;
    QTimer _check;
};
