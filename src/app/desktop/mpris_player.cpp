/*
 * Exposes playback on the session bus as an MPRIS player and turns the bus's calls into actions on
 * the root's player, queue and settings. Change signals from playback lead to _announce(), which
 * compares the announced properties with the values last sent and sends only the differences. The
 * engine can be replaced at any time, so _followPlayer() moves the connections to the new one.
 * Seeks are told apart from playback in _onPositionChanged(), which reports them with Seeked.
 * Stopped is a state kept here, not in the engine: a paused video with a flag set.
 */
#include "app/desktop/mpris_player.h"

#include "app/app_settings.h"
#include "app/desktop/video_types.h"
#include "app/log_categories.h"
#include "app/playback/player_actions.h"
#include "app/video_player_app_state.h"
#include "player/media_engine.h"
#include "services/online/online_link_rules.h"
#include "services/thumbnails/thumbnail_service.h"
#include "support/async.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>
#include <algorithm>
#include <cmath>

const QString MprisPlayer::kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QDBusObjectPath MprisPlayer::kNoTrack(QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"));

namespace {
// The bus carries times as whole microseconds while the engine uses seconds: 2.5 s goes out as
// 2500000.
constexpr double kMicroseconds = 1e6;
constexpr double kMinimumRate = 0.25;
constexpr double kMaximumRate = 4.0;
// A position report this far from the previous one is a seek, not playback.
constexpr double kSeekJumpSeconds = 1.5;

const QString kInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
// The properties sent with PropertiesChanged; Position never is (clients derive it).
const char* const kAnnounced[] = {"PlaybackStatus", "Rate",          "Metadata", "Volume",
                                  "CanGoNext",      "CanGoPrevious", "CanPlay",  "CanPause",
                                  "CanSeek",        "LoopStatus",    "Shuffle"};

using LoopMode = PlaybackOrchestrator::LoopMode;
// One table serves both directions: loopStatus() looks up the name for a mode, setLoopStatus() the
// mode for a name.
struct LoopName {
    LoopMode mode;
    QLatin1StringView name;
};
constexpr LoopName kLoopNames[] = {{LoopMode::Off, QLatin1StringView("None")},
                                   {LoopMode::One, QLatin1StringView("Track")},
                                   {LoopMode::All, QLatin1StringView("Playlist")}};

bool isWebLink(const QString& text) {
    // QUrl lower-cases the scheme, so "HTTP" matches too.
    const QString scheme = QUrl(text).scheme();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// A link as is, a local picture as a file:// URL; empty when there is none.
QString artUrl(const QString& thumbnail) {
    if (thumbnail.isEmpty())
        return {};
    if (isWebLink(thumbnail))
        return QUrl(thumbnail).toString(QUrl::FullyEncoded);
    // A picture that no longer exists counts as none. Full encoding turns a space in its name into
    // %20, as a URL requires.
    return QFileInfo::exists(thumbnail) ? QUrl::fromLocalFile(thumbnail).toString(QUrl::FullyEncoded)
                                        : QString();
}
} // namespace

MprisPlayer::MprisPlayer(QObject* object, VideoPlayerAppState& root, QDBusConnection bus)
    : QDBusAbstractAdaptor(object)
    , _root(root)
    , _bus(std::move(bus)) {
    PlaybackOrchestrator* playback = _root.playback();
    connect(playback, &PlaybackOrchestrator::playerChanged, this, &MprisPlayer::_followPlayer);
    // Both video signals lead to the same slot. Its id check makes the second one for the same
    // video do no more than announce.
    connect(playback, &PlaybackOrchestrator::currentVideoChanged, this, &MprisPlayer::_onVideoChanged);
    connect(playback, &PlaybackOrchestrator::hasCurrentVideoChanged, this, &MprisPlayer::_onVideoChanged);
    connect(playback, &PlaybackOrchestrator::hasNextChanged, this, &MprisPlayer::_announce);
    connect(playback, &PlaybackOrchestrator::hasPreviousChanged, this, &MprisPlayer::_announce);
    connect(playback, &PlaybackOrchestrator::loopModeChanged, this, &MprisPlayer::_announce);
    connect(playback, &PlaybackOrchestrator::shuffleChanged, this, &MprisPlayer::_announce);
    connect(_root.settings(), &AppSettings::playbackSettingsChanged, this, &MprisPlayer::_announce);
    // Nothing is announced before a client could have asked.
    _announced = _announcedValues();
    // Called by hand because a player and a video may already be there, and their change signals
    // would not come again.
    _followPlayer();
    _onVideoChanged();
}

MediaEngine* MprisPlayer::_player() const {
    return _root.playback()->player();
}

void MprisPlayer::_followPlayer() {
    MediaEngine* player = _player();
    if (player == _followed)
        return;
    if (_followed)
        disconnect(_followed, nullptr, this, nullptr);
    // Held as a QPointer, so an engine destroyed before its successor arrives is seen as null and
    // not disconnected through a dangling pointer.
    _followed = player;
    if (player) {
        connect(player, &MediaEngine::playingChanged, this, &MprisPlayer::_onPlayingChanged);
        connect(player, &MediaEngine::durationChanged, this, &MprisPlayer::_announce);
        connect(player, &MediaEngine::positionChanged, this, &MprisPlayer::_onPositionChanged);
    }
    _announce();
}

void MprisPlayer::_onVideoChanged() {
    const QString id = _root.playback()->currentVideoId();
    // Only a new id resets the state below; a signal for the same video keeps its track number,
    // its fetched picture and the stopped flag.
    if (id != _videoId) {
        _videoId = id;
        // The number becomes part of the track id. Playing A, then B, then A again gives three
        // different ids, so a SetPosition meant for the first A does not move the last one.
        ++_track;
        // The new file starts from its own beginning: no seek to report.
        _lastPosition = 0;
        _seekRequested = false;
        _stopped = false;
        // Cleared before _announce(), or the new video would go out with the previous one's
        // picture.
        _thumbnail.clear();
        const std::optional<VideoItem>& video = _root.playback()->currentVideo();
        // A local video named from outside has no thumbnail of its own: the cache's.
        const bool hasArt = video && !artUrl(video->thumbnailPath.value_or(QString())).isEmpty();
        if (video && video->path && !isWebLink(*video->path) && !hasArt)
            corvanel::detach(_fetchThumbnail(id, *video->path), lcMpris,
                             "[MPRIS] Reading the thumbnail failed:");
    }
    _announce();
}

void MprisPlayer::_onPlayingChanged(bool playing) {
    // Only the start of playback ends the stopped state. The pause made by Stop() also arrives
    // here, with false, and must leave the flag alone.
    if (playing)
        _stopped = false;
    _announce();
}

// Both strings are taken by value because the coroutine outlives the caller's variables while it
// waits.
QCoro::Task<> MprisPlayer::_fetchThumbnail(QString videoId, QString path) {
    ThumbnailService* thumbnails = _root.thumbnailService();
    if (!thumbnails)
        co_return;
    // The adaptor may be destroyed during the wait, and this pointer is how the coroutine finds
    // out.
    QPointer<MprisPlayer> self(this);
    const std::optional<QString> thumbnail = co_await thumbnails->getThumbnail(path);
    // self is tested first because _videoId is a member. The id test drops a picture that arrives
    // after another video has become current.
    if (!self || !thumbnail || videoId != _videoId)
        co_return;
    _thumbnail = *thumbnail;
    _announce();
}

void MprisPlayer::_onPositionChanged(double seconds) {
    // Reports at 10.0 and then 10.25 are playback; 10.0 and then 60.0 is a jump, in whichever way
    // it was caused. The distance is absolute, so a jump backwards counts too.
    const bool jumped = std::abs(seconds - _lastPosition) > kSeekJumpSeconds;
    _lastPosition = seconds;
    if (jumped || std::exchange(_seekRequested, false))
        emit Seeked(qlonglong(seconds * kMicroseconds));
}

// Reads the values through Qt's property system, so each name in kAnnounced must match a
// Q_PROPERTY of this class exactly. A misspelled one would give an invalid value without an error.
QVariantMap MprisPlayer::_announcedValues() const {
    QVariantMap values;
    for (const char* name : kAnnounced)
        values.insert(QString::fromLatin1(name), property(name));
    return values;
}

void MprisPlayer::_announce() {
    const QVariantMap now = _announcedValues();
    QVariantMap changed;
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        // If only the volume moved from 0.8 to 0.5, the map holds that one entry. A signal that
        // changed no announced value sends nothing, which is why _announce() can be connected
        // freely.
        if (_announced.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    }
    _announced = now;
    if (changed.isEmpty())
        return;
    // Built by hand because a Qt D-Bus adaptor does not send PropertiesChanged on its own.
    QDBusMessage signal = QDBusMessage::createSignal(
        kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"));
    // The arguments are the interface, the changed values, and the names of properties invalidated
    // without a value. The last list is empty because the new values are sent along.
    signal << kInterface << changed << QStringList();
    _bus.send(signal);
}

// --- Properties ---

QString MprisPlayer::playbackStatus() const {
    // Playing wins over the stopped flag. Paused also needs a known duration, so a current video
    // whose duration is still 0 counts as stopped.
    const MediaEngine* player = _player();
    if (player && player->playing())
        return QStringLiteral("Playing");
    if (player && !_stopped && _root.playback()->hasCurrentVideo() && player->duration() > 0)
        return QStringLiteral("Paused");
    return QStringLiteral("Stopped");
}

double MprisPlayer::rate() const {
    const MediaEngine* player = _player();
    bool ok = false;
    // ok stays false without a player and when the property does not convert to a number; the
    // default speed from the settings then stands in.
    const double speed = player ? player->mpvProperty(QStringLiteral("speed")).toDouble(&ok) : 0.0;
    return ok ? speed : _root.settings()->playbackSettings().defaultSpeed;
}

void MprisPlayer::setRate(double rate) {
    // A rate of zero means pause; others outside the range are not applied.
    if (rate == 0.0) {
        Pause();
        return;
    }
    MediaEngine* player = _player();
    if (!player || rate < kMinimumRate || rate > kMaximumRate)
        return;
    player->setRate(rate);
    // Announced here because none of the engine signals connected in _followPlayer() is about the
    // speed.
    _announce();
}

double MprisPlayer::minimumRate() const {
    return kMinimumRate;
}

double MprisPlayer::maximumRate() const {
    return kMaximumRate;
}

QDBusObjectPath MprisPlayer::trackId() const {
    if (!_root.playback()->hasCurrentVideo())
        return kNoTrack;
    return QDBusObjectPath(QStringLiteral("/org/corvanel/Track/%1").arg(_track));
}

QVariantMap MprisPlayer::metadata() const {
    const std::optional<VideoItem>& video = _root.playback()->currentVideo();
    if (!video)
        return {{QStringLiteral("mpris:trackid"), QVariant::fromValue(kNoTrack)}};
    // fromValue() keeps the object path type, so the id travels as a D-Bus object path and not as
    // a string.
    QVariantMap data{{QStringLiteral("mpris:trackid"), QVariant::fromValue(trackId())},
                     {QStringLiteral("xesam:title"), video->title}};
    const QString source = video->sourceKey();
    // A scheme of one letter is a drive, not a link.
    const QUrl url = QUrl(source).scheme().size() > 1 ? QUrl(source) : QUrl::fromLocalFile(source);
    data.insert(QStringLiteral("xesam:url"), url.toString(QUrl::FullyEncoded));
    // The length is left out until the engine knows it; durationChanged then announces the
    // metadata again with it.
    if (const MediaEngine* player = _player(); player && player->duration() > 0)
        data.insert(QStringLiteral("mpris:length"), qlonglong(player->duration() * kMicroseconds));
    // The item's own picture comes first, and the fetched thumbnail is used only when that gives
    // no URL.
    QString art = artUrl(video->thumbnailPath.value_or(QString()));
    if (art.isEmpty())
        art = artUrl(_thumbnail);
    if (!art.isEmpty())
        data.insert(QStringLiteral("mpris:artUrl"), art);
    return data;
}

double MprisPlayer::volume() const {
    // The settings count from 0 to 100 and the bus from 0.0 to 1.0: a setting of 80 is reported as
    // 0.8.
    return _root.settings()->playbackSettings().volume / 100.0;
}

void MprisPlayer::setVolume(double volume) {
    // std::max(0.0, NaN) is 0.0, so without this test a NaN would mute the sound.
    if (std::isnan(volume))
        return;
    // A negative volume becomes 0, while one above 1.0 is passed on as it is: 1.3 reaches the
    // session as 130. Without a session the call has no effect.
    if (PlaybackSession* session = _root.playback()->session())
        session->setVolume(std::max(0.0, volume) * 100.0);
}

qlonglong MprisPlayer::position() const {
    const MediaEngine* player = _player();
    return player ? qlonglong(player->position() * kMicroseconds) : 0;
}

bool MprisPlayer::canGoNext() const {
    return _root.playback()->hasNext();
}

bool MprisPlayer::canGoPrevious() const {
    return _root.playback()->hasPrevious();
}

bool MprisPlayer::canPlay() const {
    const MediaEngine* player = _player();
    return player && player->hasFile() && _root.playback()->hasCurrentVideo();
}

bool MprisPlayer::canSeek() const {
    const MediaEngine* player = _player();
    // Stricter than playing: a video with no known duration may be playable but cannot be sought,
    // since there is no end to check a target against.
    return player && _root.playback()->hasCurrentVideo() && player->duration() > 0;
}

QString MprisPlayer::loopStatus() const {
    for (const LoopName& loop : kLoopNames) {
        if (loop.mode == _root.playback()->loopMode())
            return loop.name;
    }
    return {};
}

void MprisPlayer::setLoopStatus(const QString& status) {
    // A name that is not in the table matches no row, so the loop mode stays as it was.
    for (const LoopName& loop : kLoopNames) {
        if (loop.name == status)
            _root.playback()->setLoopMode(loop.mode);
    }
}

bool MprisPlayer::shuffle() const {
    return _root.playback()->shuffle();
}

void MprisPlayer::setShuffle(bool on) {
    _root.playback()->setShuffle(on);
}

// --- Methods ---

void MprisPlayer::Next() {
    _root.actions()->trigger(PlayerActions::Action::Next);
}

void MprisPlayer::Previous() {
    _root.actions()->trigger(PlayerActions::Action::Previous);
}

void MprisPlayer::Pause() {
    _root.actions()->trigger(PlayerActions::Action::Pause);
}

void MprisPlayer::PlayPause() {
    if (_stopped)
        Play();
    else if (canPlay())
        _root.actions()->trigger(PlayerActions::Action::TogglePlay);
}

void MprisPlayer::Stop() {
    // Stopped keeps the video at its start, so that Play starts it again.
    if (!canPlay() || _stopped)
        return;
    MediaEngine* player = _player();
    // playOrPause() is a toggle, so it is called only while playing; on a paused video it would
    // start playback.
    if (player->playing())
        player->playOrPause();
    _stopped = true;
    _seekTo(0);
    // Needed when the video was already paused: no playing change follows then, and clients would
    // keep seeing Paused.
    _announce();
}

void MprisPlayer::Play() {
    // The stopped flag is not touched here; it is cleared in _onPlayingChanged() once the engine
    // reports that it plays.
    if (MediaEngine* player = _player(); canPlay() && !player->playing())
        player->play();
}

// Needs a player. Its callers make sure of one first, through canSeek() or canPlay().
void MprisPlayer::_seekTo(double seconds) {
    // Marks the request before the engine can report the new position. A step shorter than the
    // jump distance would otherwise pass for ordinary playback.
    _seekRequested = true;
    _player()->seek(seconds);
}

void MprisPlayer::Seek(qlonglong offset) {
    if (!canSeek())
        return;
    const MediaEngine* player = _player();
    // The offset is relative and may be negative. At 95 s of a 100 s video, an offset of 10000000
    // gives 105 and goes to the next video; at 4 s, -10000000 gives -6 and becomes 0.
    const double target = player->position() + double(offset) / kMicroseconds;
    // Past the end acts as Next; before the start goes to the start.
    if (target > player->duration())
        Next();
    else
        _seekTo(std::max(0.0, target));
}

void MprisPlayer::SetPosition(const QDBusObjectPath& track, qlonglong position) {
    // A stale track id or a position outside the track is ignored.
    if (!canSeek() || track != trackId() || position < 0)
        return;
    const double seconds = double(position) / kMicroseconds;
    // Unlike Seek(), a target past the end is dropped here and does not move to the next video.
    if (seconds > _player()->duration())
        return;
    _seekTo(seconds);
}

void MprisPlayer::OpenUri(const QString& uri, const QDBusMessage& call) {
    const QUrl url(uri);
    const QString scheme = url.scheme().toLower();
    // Stays empty while the link is acceptable; a text in it is both the decision to refuse and
    // the message the client gets.
    std::optional<QString> refusal;
    if (scheme == QLatin1String("file")) {
        // A folder plays the videos in it, as on the command line.
        if (!url.isLocalFile() ||
            !(QFileInfo(url.toLocalFile()).isDir() || VideoTypes::isVideoFile(url.toLocalFile())))
            refusal = tr("Not a video file: %1").arg(uri);
    } else if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        refusal = OnlineLinkRules::unsupportedReason(uri);
    } else {
        // Text without a scheme, such as a bare path, also ends here, since a URI is expected.
        refusal = tr("Unsupported link: %1").arg(uri);
    }
    if (refusal) {
        // The error replaces the empty reply the bus would send.
        call.setDelayedReply(true);
        _bus.send(call.createErrorReply(QDBusError::NotSupported, *refusal));
        return;
    }
    // The program's path fills the first place because argument lists here begin with the program
    // and the links follow it.
    _root.openArguments({QCoreApplication::applicationFilePath(), uri});
}
