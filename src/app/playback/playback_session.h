#pragma once

#include "app/playback/playback_prefs_state.h"
#include "app/playback/playback_tuning.h"
#include "app/playback/player_loader.h"
#include "app/playback/player_timing.h"
#include "database/db_models.h"
#include "models/playback_settings.h"
#include "models/video_item.h"
#include "player/media_engine.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QTimer>
#include <optional>

class LibraryStore;
class YtDlpService;

// The one playback of the program: the video in the one engine, how far it got
// loading (one load path for the full player and both picture-in-picture views),
// the sound and picture tuning and the per-video preferences. Every view reads its
// state; the steps of the keys and buttons (seek, volume, speed) are made here once.
class PlaybackSession : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by the playback orchestrator")
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    // The parts, made with the session and kept as long.
    Q_PROPERTY(MediaEngine* engine READ _enginePart CONSTANT)
    Q_PROPERTY(PlayerLoader* loader READ _loaderPart CONSTANT)
    Q_PROPERTY(PlaybackTuning* tuning READ _tuningPart CONSTANT)
    Q_PROPERTY(PlaybackPrefsState* prefs READ _prefsPart CONSTANT)
    // The video's title and its VideoSourceType as a number, for its badge; empty
    // and local without a video.
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(int sourceType READ sourceType NOTIFY sourceTypeChanged)

public:
    enum class State { Idle, Resolving, Opening, Playing, Paused, Ended, Failed };
    Q_ENUM(State)

    static constexpr double kSeekStepSeconds = 10;
    static constexpr double kVolumeStep = 5;
    static constexpr double kMaxVolume = 200;

    PlaybackSession(MediaEngine& engine, YtDlpService* resolver, LibraryStore* store,
                    const PlayerTiming& timing = {}, QObject* parent = nullptr);

    MediaEngine& engine() const { return _engine; }
    PlayerLoader& loader() { return _loader; }
    const PlayerLoader& loader() const { return _loader; }
    PlaybackTuning& tuning() { return _tuning; }
    const PlaybackTuning& tuning() const { return _tuning; }
    PlaybackPrefsState& prefs() { return _prefs; }
    const PlaybackPrefsState& prefs() const { return _prefs; }
    const std::optional<VideoItem>& video() const { return _video; }
    State state() const { return _state; }
    QString title() const { return _video ? _video->title : QString(); }
    int sourceType() const { return int(_video ? _video->sourceType : VideoSourceType::local); }

    // The settings in use; the first ones give the volume and brightness.
    void setSettings(const PlaybackSettings& settings);
    // None until the first settings are in.
    const std::optional<PlaybackSettings>& settings() const { return _settings; }
    // Asks for the settings to change, as the volume and brightness do.
    void requestSettings(const PlaybackSettings& settings) { emit settingsChangeRequested(settings); }
    // Loads the video from `resumeSeconds` with its stored preferences.
    void play(const VideoItem& video, int resumeSeconds, const std::optional<PlaybackPrefsRow>& prefs);
    // Stops the engine and forgets the video.
    void stop();

    // The steps of the keys and buttons. A seek step adds to the target of the
    // seek still under way, so that presses quicker than the engine's reports all
    // count; the target stays within the video.
    Q_INVOKABLE void togglePlay();
    Q_INVOKABLE void seekBy(double seconds);
    Q_INVOKABLE void seekTo(double seconds);
    // One place up or down the speed list; an off-list speed counts as 1.0.
    Q_INVOKABLE void stepSpeed(int direction);
    // The volume by `delta` points, within 0..200.
    Q_INVOKABLE void stepVolume(double delta);
    Q_INVOKABLE void setVolume(double percent);
    // The chapter a step of `direction` (+1 or -1) goes to from where playback is,
    // or is seeking to: the next one; back, the start of the current one once more
    // than a moment into it, else the one before. -1 when there is none.
    int chapterStep(int direction) const;
    static int chapterStep(const QList<MediaChapter>& chapters, double position, int direction);
    // Seeks to the start of that chapter; its index, or -1 when there is none.
    int stepChapter(int direction);
    // Saves the current frame, without subtitles, as a PNG under the user's
    // pictures and says where (or that it failed) in a snack bar.
    void saveScreenshot();
    // The folder screenshots go to.
    static QString screenshotFolder();

signals:
    void stateChanged();
    void videoChanged();
    void settingsChanged();
    void titleChanged();
    void sourceTypeChanged();
    // A new settings record holding the current volume and brightness.
    void settingsChangeRequested(const PlaybackSettings& settings);
    void showAppSnackBar(const QString& text);

private:
    MediaEngine* _enginePart() const { return &_engine; }
    PlayerLoader* _loaderPart() { return &_loader; }
    PlaybackTuning* _tuningPart() { return &_tuning; }
    PlaybackPrefsState* _prefsPart() { return &_prefs; }
    void _setVideo(const std::optional<VideoItem>& video);
    void updateState();
    void onEnginePosition(double seconds);
    QCoro::Task<> _saveScreenshot(QString path);

    MediaEngine& _engine;
    PlayerLoader _loader;
    PlaybackTuning _tuning;
    PlaybackPrefsState _prefs;
    std::optional<VideoItem> _video;
    std::optional<PlaybackSettings> _settings;
    State _state = State::Idle;
    bool _ended = false;
    // The target of the seek under way, until the engine reports a position near
    // it or a moment has passed without another step.
    std::optional<double> _seekTarget;
    QTimer _seekSettle;
};
