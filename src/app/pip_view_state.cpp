/*
 * Mirrors an engine's reports into properties and signals only real changes. While the slider is
 * held, position reports are dropped, so position and progress stand still until the release seeks
 * and reports are followed again.
 */
#include "app/pip_view_state.h"

#include <algorithm>
#include <cmath>

PipViewState::PipViewState(QObject* parent)
    : QObject(parent) {}

void PipViewState::setEngine(MediaEngine* engine) {
    if (engine == _engine)
        return;
    if (_engine)
        disconnect(_engine, nullptr, this, nullptr);
    _engine = engine;
    if (engine) {
        connect(engine, &MediaEngine::playingChanged, this, &PipViewState::_onPlaying);
        connect(engine, &MediaEngine::durationChanged, this, &PipViewState::_onLength);
        connect(engine, &MediaEngine::positionChanged, this, &PipViewState::_onPosition);
        // The current values are read at once, as signals only tell of later changes. Length comes
        // before position because progress is computed from both.
        _onPlaying(engine->playing());
        _onLength(engine->duration());
        _onPosition(engine->position());
    }
    emit engineChanged();
}

void PipViewState::startDrag() {
    // Set before the drag begins, so the slider starts from where it stood instead of an old
    // drag's value.
    _dragValue = _progress;
    _setDragging(true);
}

void PipViewState::moveDrag(double value) {
    _dragValue = std::clamp(value, 0.0, 1.0);
    emit sliderValueChanged();
}

void PipViewState::endDrag(double value) {
    value = std::clamp(value, 0.0, 1.0);
    // The drag ends first, because _setProgress() announces the slider value only when none is
    // going on.
    _setDragging(false);
    _setProgress(value);
    // The length counts from one whole millisecond on.
    const double lengthMs = std::round(_length * 1000);
    // Seeks to a whole millisecond: 0.5 of 90.5 s is 45250 ms, so 45.25 s. Without a known length
    // nothing is sought.
    if (_engine && lengthMs > 0)
        _engine->seek(std::round(value * lengthMs) / 1000);
}

void PipViewState::_onPlaying(bool playing) {
    if (playing == _playing)
        return;
    _playing = playing;
    emit playingChanged();
}

void PipViewState::_onLength(double seconds) {
    if (seconds == _length)
        return;
    _length = seconds;
    emit lengthChanged();
}

void PipViewState::_onPosition(double seconds) {
    if (_dragging)
        return;
    if (seconds != _position) {
        _position = seconds;
        emit positionChanged();
    }
    // Progress is worked out even when the position is unchanged, since the length may have
    // changed since the last report.
    const double lengthMs = std::round(_length * 1000);
    if (lengthMs > 0)
        _setProgress(std::clamp(std::round(_position * 1000) / lengthMs, 0.0, 1.0));
}

void PipViewState::_setProgress(double progress) {
    if (progress == _progress)
        return;
    _progress = progress;
    emit progressChanged();
    if (!_dragging)
        emit sliderValueChanged();
}

void PipViewState::_setDragging(bool dragging) {
    if (dragging == _dragging)
        return;
    _dragging = dragging;
    emit draggingChanged();
    emit sliderValueChanged();
}
