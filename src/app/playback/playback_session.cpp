/*
 * Runs one playback: play() hands the resume position, the stored row and the video to the loader
 * and the preferences, then starts the load. The playback state is not set directly; updateState()
 * derives it from the video, the loader's values and _ended, so a change to one of these has to be
 * followed by that call. Absolute, relative and chapter seeks all end in seekTo(), which remembers
 * its target until the engine reports a position near it or a timer runs out. Steps made in the
 * meantime count from that target instead of the reported position.
 */
#include "app/playback/playback_session.h"

#include "app/log_categories.h"
#include "app/playback/player_texts.h"
#include "player/media_engine.h"
#include "support/async.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>

namespace {

// A reported position this close to the seek target means the seek has landed.
constexpr double kLandedSeconds = 1.0;
// Without a report near the target, a seek counts as done this long after the last step.
constexpr int kSeekSettleMs = 1000;
// A chapter's start counts as reached this close to it; a step back further into
// the chapter than the restart time goes to the chapter's own start.
constexpr double kChapterReachedSeconds = 0.5;
constexpr double kChapterRestartSeconds = 2.0;

// A file name made of the title and the position, free in `folder`.
QString screenshotPath(const QString& folder, const QString& title, double seconds) {
    QString name = title.trimmed();
    // No folder separators, control characters or names the file system keeps.
    name.replace(QRegularExpression(QStringLiteral(R"([/\\\x00-\x1f:*?"<>|])")), QStringLiteral("_"));
    // A title of blanks was trimmed to nothing and lands here too, as does a screenshot taken
    // without a video.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("Screenshot");
    // A negative position counts as 0 and fractions are dropped: 3725.9 becomes 3725 and gives
    // 01-02-05. The parts are joined by dashes because a colon is one of the characters replaced
    // above.
    const int whole = int(std::max(0.0, seconds));
    const QString clock = QStringLiteral("%1-%2-%3")
                              .arg(whole / 3600, 2, 10, QLatin1Char('0'))
                              .arg(whole / 60 % 60, 2, 10, QLatin1Char('0'))
                              .arg(whole % 60, 2, 10, QLatin1Char('0'));
    // The title is cut before the clock is added, so a long title cannot push the position out of
    // the name.
    const QString stem = QDir(folder).filePath(name.left(120) + u' ' + clock);
    QString path = stem + QStringLiteral(".png");
    // The first free name is taken: "x.png", then "x (2).png", then "x (3).png".
    for (int copy = 2; QFileInfo::exists(path); ++copy)
        path = stem + QStringLiteral(" (%1).png").arg(copy);
    return path;
}

} // namespace

// The engine is kept by reference, so it has to stay alive as long as the session is in use. The
// parts are connected to it here before anything can be loaded.
PlaybackSession::PlaybackSession(MediaEngine& engine, YtDlpService* resolver, LibraryStore* store,
                                 const PlayerTiming& timing, QObject* parent)
    : QObject(parent)
    , _engine(engine)
    , _loader(timing)
    , _prefs(timing) {
    _loader.setEngine(&engine);
    _loader.setResolver(resolver);
    _tuning.setEngine(&engine);
    _prefs.setEngine(&engine);
    _prefs.setStore(store);
    _loader.setSteps({
        .applyVolume = [this] { _tuning.applyEngineVolume(); },
        .reassertPlaybackState = [this] { _tuning.reassertPlaybackState(); },
        .restorePrefs = [this] { corvanel::detach(_prefs.restorePrefs(), lcPlayer, "[PlayerScreen]"); },
    });
    // Has to follow setEngine() above, since without an engine it returns at once.
    _tuning.applyAtCreation();
    _seekSettle.setSingleShot(true);
    _seekSettle.setInterval(kSeekSettleMs);
    // A seek may settle further from its target than the landing distance; without this timeout,
    // later steps would go on counting from the old target.
    connect(&_seekSettle, &QTimer::timeout, this, [this] { _seekTarget.reset(); });

    // The signals can share one list because their member pointers have the same type. Each of
    // them reports a value that updateState() reads.
    for (auto changed :
         {&PlayerLoader::playingChanged, &PlayerLoader::loadingChanged, &PlayerLoader::startedChanged,
          &PlayerLoader::errorTextChanged, &PlayerLoader::resolvingTextChanged})
        connect(&_loader, changed, this, &PlaybackSession::updateState);
    connect(&_engine, &MediaEngine::positionChanged, this, &PlaybackSession::onEnginePosition);
    connect(&_engine, &MediaEngine::completed, this, [this] {
        _ended = true;
        updateState();
    });
    connect(&_loader, &PlayerLoader::showAppSnackBar, this, &PlaybackSession::showAppSnackBar);
    connect(&_prefs, &PlaybackPrefsState::showAppSnackBar, this, &PlaybackSession::showAppSnackBar);
    connect(&_tuning, &PlaybackTuning::settingsChangeRequested, this,
            &PlaybackSession::settingsChangeRequested);
}

void PlaybackSession::setSettings(const PlaybackSettings& settings) {
    // The tuning comes first, so whoever handles settingsChanged finds it already up to date.
    _tuning.setSettings(settings);
    _settings = settings;
    emit settingsChanged();
}

void PlaybackSession::play(const VideoItem& video, int resumeSeconds,
                           const std::optional<PlaybackPrefsRow>& prefs) {
    // The end mark and the seek target belong to the previous video. Left in place, the first seek
    // step in the new video would count from the old target.
    _ended = false;
    _seekTarget.reset();
    _loader.setResumeSeconds(resumeSeconds);
    _prefs.setStoredRow(prefs);
    // The loader and the preferences must know the video before the load starts, as must the
    // resume position and the stored row set above.
    _setVideo(video);
    corvanel::detach(_loader.loadVideo(), lcPlayer, "[PlayerScreen]");
    // The video itself has changed, so the state is worked out here even if the loader has emitted
    // nothing yet.
    updateState();
}

// The engine is stopped even when no video is set. Without a video updateState() gives Idle
// whatever the other values say, so _ended may stay set until play() clears it.
void PlaybackSession::stop() {
    _engine.stop();
    if (!_video)
        return;
    _setVideo(std::nullopt);
    updateState();
}

void PlaybackSession::_setVideo(const std::optional<VideoItem>& video) {
    // Both values are computed from _video, so the old ones have to be read before it is replaced.
    // The signals go out only after the session, the loader and the preferences hold the same
    // video.
    const QString oldTitle = title();
    const int oldSourceType = sourceType();
    _video = video;
    _loader.setVideo(video);
    _prefs.setVideo(video);
    emit videoChanged();
    if (title() != oldTitle)
        emit titleChanged();
    if (sourceType() != oldSourceType)
        emit sourceTypeChanged();
}

void PlaybackSession::togglePlay() {
    // The mirror flips at once so the button answers before the engine does.
    _loader.setPlayingMirror(!_loader.playing());
    _engine.playOrPause();
}

void PlaybackSession::seekBy(double seconds) {
    // From 100 s, three quick steps of +10 seek to 110, 120 and 130, even while the reported
    // position is still 100.
    seekTo(_seekTarget.value_or(_loader.position()) + seconds);
}

void PlaybackSession::seekTo(double seconds) {
    double target = std::max(0.0, seconds);
    // While the duration is 0 there is no upper bound to apply; clamping to it would send every
    // seek to the start.
    if (_loader.duration() > 0)
        target = std::min(target, _loader.duration());
    _seekTarget = target;
    _seekSettle.start();
    _engine.seek(target);
}

void PlaybackSession::stepSpeed(int direction) {
    const auto& speeds = PlaybackTuning::kSpeeds;
    const auto near = [](double a, double b) { return std::abs(a - b) < PlaybackTuning::kSameValue; };
    auto current =
        std::find_if(speeds.begin(), speeds.end(), [&](double s) { return near(s, _tuning.speed()); });
    // 1.0 is in the list exactly, so this search succeeds and the index below is valid. From an
    // off-list 1.1, a step of +1 goes to 1.25 and one of -1 to 0.75.
    if (current == speeds.end())
        current = std::find(speeds.begin(), speeds.end(), 1.0);
    const auto index = std::clamp<std::ptrdiff_t>(current - speeds.begin() + direction, 0,
                                                  std::ptrdiff_t(speeds.size()) - 1);
    // At either end of the list the clamp gives the same place back, and no speed is set.
    if (speeds.begin() + index != current)
        _tuning.setSpeed(speeds[std::size_t(index)]);
}

void PlaybackSession::stepVolume(double delta) {
    setVolume(_tuning.volume() + delta);
}

void PlaybackSession::setVolume(double percent) {
    // The tuning takes the number as it comes, so the range is enforced here: 198 plus a step of 5
    // ends at 200.
    _tuning.setVolume(std::clamp(percent, 0.0, kMaxVolume));
}

void PlaybackSession::onEnginePosition(double seconds) {
    if (_seekTarget && std::abs(seconds - *_seekTarget) < kLandedSeconds) {
        _seekTarget.reset();
        _seekSettle.stop();
    }
    // Playback has resumed after the end, for example by seeking back. A position of 0 or a report
    // from a stopped engine does not lift the end mark.
    if (seconds > 0 && _ended && _engine.playing()) {
        _ended = false;
        updateState();
    }
}

// The first match wins, so the order is the priority: an error hides everything but a missing
// video, and the end of the video shows only while the loader's playing flag is off. The signal is
// sent only when the result differs from the last one.
void PlaybackSession::updateState() {
    State state = State::Idle;
    if (!_video)
        state = State::Idle;
    else if (!_loader.errorText().isEmpty())
        state = State::Failed;
    else if (_ended && !_loader.playing())
        state = State::Ended;
    else if (!_loader.resolvingText().isEmpty())
        state = State::Resolving;
    else if (_loader.loading() || !_loader.started())
        state = State::Opening;
    else
        state = _loader.playing() ? State::Playing : State::Paused;
    if (std::exchange(_state, state) != state)
        emit stateChanged();
}

int PlaybackSession::chapterStep(const QList<MediaChapter>& chapters, double position, int direction) {
    // The chapter playing: the last one started.
    int current = -1;
    for (int i = 0; i < chapters.size() && chapters.at(i).time <= position + kChapterReachedSeconds; ++i)
        current = i;
    if (direction > 0)
        return current + 1 < chapters.size() ? current + 1 : -1;
    if (current < 0)
        return -1;
    if (position - chapters.at(current).time > kChapterRestartSeconds)
        return current;
    // Just after the start of the first chapter this is -1, which is also the answer for no
    // chapter.
    return current - 1;
}

int PlaybackSession::chapterStep(int direction) const {
    return chapterStep(_engine.chapters(), _seekTarget.value_or(_loader.position()), direction);
}

int PlaybackSession::stepChapter(int direction) {
    const int chapter = chapterStep(direction);
    if (chapter >= 0)
        seekTo(_engine.chapters().at(chapter).time);
    return chapter;
}

QString PlaybackSession::screenshotFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation))
        .filePath(QStringLiteral("Corvanel"));
}

void PlaybackSession::saveScreenshot() {
    const QString folder = screenshotFolder();
    // mkpath() creates missing parent folders and also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        emit showAppSnackBar(PlayerTexts::screenshotFailed());
        return;
    }
    const QString title = _video ? _video->title : QString();
    corvanel::detach(_saveScreenshot(screenshotPath(folder, title, _loader.position())), lcPlayer,
                     "[PlayerScreen] Saving a screenshot failed:");
}

// The path is taken by value, so the coroutine has its own copy while it waits for the engine.
QCoro::Task<> PlaybackSession::_saveScreenshot(QString path) {
    QPointer<PlaybackSession> self(this);
    // A reported success counts only if the file is really there. The session may be destroyed
    // during the wait, so members are left alone until the pointer has been checked.
    const bool saved = co_await _engine.saveFrame(path) && QFileInfo::exists(path);
    if (!self)
        co_return;
    emit showAppSnackBar(saved ? PlayerTexts::screenshotSaved(path) : PlayerTexts::screenshotFailed());
}
