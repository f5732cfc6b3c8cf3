/*
 * Holds the sound and picture values in its own fields, so that they can be written to the engine
 * again after a new file is opened. The setters store a value and announce it; all but brightness
 * then pass it to the engine if there is one. Volume and brightness also go out in a settings
 * request built on the last settings received. Mute is kept apart from the volume, and
 * applyEngineVolume() chooses which of the two the engine gets.
 */
#include "app/playback/playback_tuning.h"

#include "mpv/mpv_properties.h"
#include "player/media_engine.h"

#include <QStringList>
#include <cmath>

namespace {

// The aspect labels offered; each is also its own "video-aspect-override" value.
const QStringList kAspectRatios{QStringLiteral("16:9"),  QStringLiteral("4:3"),    QStringLiteral("1:1"),
                                QStringLiteral("16:10"), QStringLiteral("2.35:1"), QStringLiteral("2.39:1"),
                                QStringLiteral("5:4")};

} // namespace

const QString PlaybackTuning::kLimiterChain = QStringLiteral(
    "acompressor=threshold=-6dB:ratio=3:attack=10:release=200,alimiter=limit=0.98:attack=5:release=60");

QString PlaybackTuning::aspectValue(const QString& label) {
    return kAspectRatios.contains(label) ? label : QStringLiteral("-1");
}

QStringList PlaybackTuning::aspectLabels() {
    return QStringList{QStringLiteral("Default")} + kAspectRatios;
}

// A factor of 2.0 gives "1.0000", 1.0 gives "0.0000" and 0.5 gives "-1.0000". The factor has to be
// above 0, where the logarithm is finite.
QString PlaybackTuning::zoomValue(double zoom) {
    return QString::number(zoom == 1.0 ? 0.0 : std::log2(zoom), 'f', 4);
}

PlaybackTuning::PlaybackTuning(QObject* parent)
    : QObject(parent) {}

void PlaybackTuning::setSettings(const PlaybackSettings& settings) {
    // Later calls only replace the record, so settings that come back after a request cannot
    // overwrite a newer volume or brightness.
    if (!std::exchange(_haveSettings, true)) {
        _volume = settings.volume;
        // Brightness is written back on every change, but only a remembered one
        // carries over to a new start.
        _brightness = settings.rememberBrightness ? settings.brightness : 1.0;
        emit volumeChanged();
        emit brightnessChanged();
    }
    _settings = settings;
}

void PlaybackTuning::setEngine(MediaEngine* engine) {
    // Without this, a replaced engine would still trigger onPlayingChanged(), and setting the same
    // engine twice would trigger it twice.
    disconnect(_playingConnection);
    _engine = engine;
    if (engine)
        _playingConnection =
            connect(engine, &MediaEngine::playingChanged, this, &PlaybackTuning::onPlayingChanged);
}

void PlaybackTuning::applyAtCreation() {
    if (!_engine)
        return;
    _engine->setMpvProperty(MpvProperty::AudioPitchCorrection, MpvValue::Yes);
    applyVolumeLimiter(_volume);
    _engine->setMpvProperty(MpvProperty::VideoAspectOverride, aspectValue(_aspectLabel));
    _engine->setMpvProperty(MpvProperty::VideoZoom, zoomValue(_zoom));
}

// A volume of 0 counts as muted and any other value lifts the mute, so the engine can be given the
// percentage directly.
void PlaybackTuning::setVolume(double percent) {
    _volume = percent;
    emit volumeChanged();
    if (std::exchange(_muted, percent == 0) != _muted)
        emit mutedChanged();
    if (_engine)
        _engine->setVolume(percent);
    applyVolumeLimiter(percent);
    updatePlaybackSettings();
}

// The stored volume is left alone and no settings request goes out, so unmuting returns to the
// volume held before.
void PlaybackTuning::toggleMute() {
    _muted = !_muted;
    emit mutedChanged();
    applyEngineVolume();
}

void PlaybackTuning::setBrightness(double value) {
    _brightness = value;
    emit brightnessChanged();
    updatePlaybackSettings();
}

void PlaybackTuning::setSpeed(double speed) {
    _speed = speed;
    emit speedChanged();
    if (_engine)
        _engine->setRate(speed);
}

void PlaybackTuning::setAspectRatio(const QString& label) {
    _aspectLabel = label;
    emit aspectLabelChanged();
    if (_engine)
        _engine->setMpvProperty(MpvProperty::VideoAspectOverride, aspectValue(label));
}

void PlaybackTuning::setZoom(double zoom) {
    _zoom = zoom;
    emit zoomChanged();
    if (_engine)
        _engine->setMpvProperty(MpvProperty::VideoZoom, zoomValue(zoom));
}

void PlaybackTuning::applyEngineVolume() {
    if (_engine)
        _engine->setVolume(_muted ? 0.0 : _volume);
}

// Volume is not written here; it has its own step in applyEngineVolume().
void PlaybackTuning::reassertPlaybackState() {
    if (!_engine)
        return;
    _engine->setRate(_speed);
    _engine->setMpvProperty(MpvProperty::VideoAspectOverride, aspectValue(_aspectLabel));
    _engine->setMpvProperty(MpvProperty::VideoZoom, zoomValue(_zoom));
}

// Writes the filter only when the volume crosses 100: going from 95 to 105 sets the chain, 105 to
// 110 changes nothing, and 100 clears it with an empty value.
void PlaybackTuning::applyVolumeLimiter(double percent) {
    const bool wanted = percent > 100;
    if (wanted == _limiterApplied)
        return;
    _limiterApplied = wanted;
    if (_engine)
        _engine->setMpvProperty(MpvProperty::Af, wanted ? kLimiterChain : QString());
}

void PlaybackTuning::updatePlaybackSettings() {
    // The current speed is not remembered: the default speed goes out as 1.0 whatever _speed is.
    emit settingsChangeRequested(
        _settings.copyWith({.defaultSpeed = 1.0, .volume = _volume, .brightness = _brightness}));
}

void PlaybackTuning::onPlayingChanged(bool playing) {
    // A new file starts at the engine's own rate.
    if (playing && _speed != 1.0 && _engine)
        _engine->setRate(_speed);
}
