#pragma once

#include "models/playback_settings.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <array>

class MediaEngine;

// What the player carries from video to video on the one engine: volume, mute,
// brightness, speed, aspect and zoom, and the loudness limiter that keeps a volume
// above 100 % from clipping. Volume and brightness come from the settings and go
// back to them on every change; a start without "Remember Brightness" is at full
// brightness.
class PlaybackTuning : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the playback session")
    // Percent, 0..200.
    Q_PROPERTY(double volume READ volume NOTIFY volumeChanged)
    Q_PROPERTY(bool muted READ muted NOTIFY mutedChanged)
    Q_PROPERTY(double brightness READ brightness NOTIFY brightnessChanged)
    Q_PROPERTY(double speed READ speed NOTIFY speedChanged)
    Q_PROPERTY(QString aspectLabel READ aspectLabel NOTIFY aspectLabelChanged)
    Q_PROPERTY(double zoom READ zoom NOTIFY zoomChanged)

public:
    // The speeds offered, in menu order.
    static constexpr std::array<double, 8> kSpeeds{0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 1.75, 2.0};
    // Values that differ by less than this count as the same entry.
    static constexpr double kSameValue = 0.001;
    // The audio filter chain written to "af" while the volume is above 100 %.
    static const QString kLimiterChain;

    // The "video-aspect-override" value of an aspect label: "-1" for "Default" and
    // for any label not offered.
    static QString aspectValue(const QString& label);
    // "Default", then every ratio offered, in menu order.
    static QStringList aspectLabels();
    // The "video-zoom" value of a zoom factor: its base-2 logarithm, 4 decimals.
    static QString zoomValue(double zoom);

    explicit PlaybackTuning(QObject* parent = nullptr);

    // The settings in use; volume and brightness are taken from the first ones
    // (brightness only when remembered, full otherwise).
    void setSettings(const PlaybackSettings& settings);
    void setEngine(MediaEngine* engine);

    double volume() const { return _volume; }
    bool muted() const { return _muted; }
    double brightness() const { return _brightness; }
    double speed() const { return _speed; }
    const QString& aspectLabel() const { return _aspectLabel; }
    double zoom() const { return _zoom; }

    // What a new player screen does to the engine once: pitch correction on, the
    // limiter for the settings' volume, aspect and zoom.
    void applyAtCreation();
    void setVolume(double percent);
    Q_INVOKABLE void toggleMute();
    Q_INVOKABLE void setBrightness(double value);
    Q_INVOKABLE void setSpeed(double speed);
    Q_INVOKABLE void setAspectRatio(const QString& label);
    Q_INVOKABLE void setZoom(double zoom);
    // The engine volume: 0 while muted, else the volume.
    void applyEngineVolume();
    // Rate, aspect and zoom again, after an open.
    void reassertPlaybackState();
    void applyVolumeLimiter(double percent);

signals:
    void volumeChanged();
    void mutedChanged();
    void brightnessChanged();
    void speedChanged();
    void aspectLabelChanged();
    void zoomChanged();
    // A new settings record holding the current volume and brightness.
    void settingsChangeRequested(const PlaybackSettings& settings);

private:
    void updatePlaybackSettings();
    void onPlayingChanged(bool playing);

    QPointer<MediaEngine> _engine;
    QMetaObject::Connection _playingConnection;
    PlaybackSettings _settings;
    bool _haveSettings = false;
    double _volume = 75.0;
    bool _muted = false;
    double _brightness = 0.8;
    double _speed = 1.0;
    QString _aspectLabel = QStringLiteral("Default");
    double _zoom = 1.0;
    bool _limiterApplied = false;
};
