/*
 * Decides when the controls over the video and the pointer are visible. Each input changes a flag
 * through update(), which announces the derived values that differ afterwards. Pointer movement
 * sets a deadline, and a repeating timer polls it until checkHide() finds it passed.
 */
#include "screens/player/video_area_state.h"

#include "support/clock.h"

VideoAreaState::VideoAreaState(QObject* parent)
    : QObject(parent) {
    _check.setInterval(kCheckIntervalMs);
    connect(&_check, &QTimer::timeout, this, &VideoAreaState::checkHide);
}

// Several flags feed each derived value, so a change can leave it alone: pausing while loading
// sends no overlayVisibleChanged. Derived signals go out before the setter's own.
template <typename Change> void VideoAreaState::update(Change change) {
    const bool overlay = overlayVisible();
    const bool pointer = pointerHidden();
    change();
    if (overlay != overlayVisible())
        emit overlayVisibleChanged();
    if (pointer != pointerHidden())
        emit pointerHiddenChanged();
}

void VideoAreaState::setPlaying(bool playing) {
    if (playing == _playing)
        return;
    update([&] { _playing = playing; });
    emit playingChanged();
}

void VideoAreaState::setLoading(bool loading) {
    if (loading == _loading)
        return;
    update([&] { _loading = loading; });
    emit loadingChanged();
}

void VideoAreaState::setErrorShown(bool shown) {
    if (shown == _errorShown)
        return;
    update([&] { _errorShown = shown; });
    emit errorShownChanged();
}

void VideoAreaState::setFullscreen(bool fullscreen) {
    if (fullscreen == _fullscreen)
        return;
    update([&] { _fullscreen = fullscreen; });
    emit fullscreenChanged();
}

void VideoAreaState::setPointerOnControls(bool on) {
    if (on == _pointerOnControls)
        return;
    update([&] { _pointerOnControls = on; });
    emit pointerOnControlsChanged();
    // Leaving the controls for the picture starts the wait before they fade.
    if (!on)
        pointerMoved();
}

void VideoAreaState::setControlsShown(bool shown) {
    if (shown == _controlsShown)
        return;
    update([&] { _controlsShown = shown; });
    emit controlsShownChanged();
}

void VideoAreaState::pointerMoved() {
    setControlsShown(true);
    // Each move pushes the deadline on: after moves at 0 and 2000 ms, the controls hide at about
    // 5000 ms.
    _hideAt = Clock::now().addMSecs(kHideDelayMs);
    _check.start();
}

void VideoAreaState::pointerLeft() {
    _check.stop();
    setControlsShown(false);
}

void VideoAreaState::checkHide() {
    if (Clock::now() < _hideAt)
        return;
    // The wait ends even while paused; controlsShown then stays true until the pointer leaves or a
    // later wait ends during playback.
    _check.stop();
    if (_playing)
        setControlsShown(false);
}
