#include "player/media_engine.h"

#include "mpv/mpv_core.h"
#include "mpv/mpv_log.h"
#include "mpv/mpv_properties.h"
#include "platform/graphics_devices.h"
#include "player/log_categories.h"
#include "support/log_categories.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCoroFuture>
#include <QDebug>
#include <QImage>
#include <QPointer>
#include <algorithm>
#include <clocale>
#include <mpv/client.h>
#include <vector>

namespace {

// Limit for positionChanged: about 11 updates a second.
constexpr int PositionIntervalMs = 90;
constexpr int DefaultRenderContextGraceMs = 5000;
// Error lines kept to explain a failed open.
constexpr int MaxErrorLines = 4;
constexpr const char* LogTag = "[MediaEngine]";

enum Observed : quint64 {
    ObservePause = 1,
    ObserveIdleActive,
    ObserveEofReached,
    ObserveTimePos,
    ObserveDuration,
    ObservePausedForCache,
    ObserveTrackList,
    ObserveAid,
    ObserveSid,
    ObserveWidth,
    ObserveHeight,
    ObserveChapterList,
};

struct Observation {
    Observed id;
    QLatin1StringView name;
    mpv_format format;
    // Observed afresh for each file loaded (see MPV_EVENT_FILE_LOADED).
    bool perFile = false;
};

constexpr Observation Observations[] = {
    {ObservePause, MpvProperty::Pause, MPV_FORMAT_FLAG},
    {ObserveIdleActive, MpvProperty::IdleActive, MPV_FORMAT_FLAG},
    {ObserveEofReached, MpvProperty::EofReached, MPV_FORMAT_FLAG, true},
    {ObserveTimePos, MpvProperty::TimePos, MPV_FORMAT_DOUBLE},
    {ObserveDuration, MpvProperty::Duration, MPV_FORMAT_DOUBLE, true},
    {ObservePausedForCache, MpvProperty::PausedForCache, MPV_FORMAT_FLAG},
    {ObserveTrackList, MpvProperty::TrackList, MPV_FORMAT_NODE, true},
    {ObserveAid, MpvProperty::Aid, MPV_FORMAT_STRING},
    {ObserveSid, MpvProperty::Sid, MPV_FORMAT_STRING},
    {ObserveWidth, MpvProperty::Width, MPV_FORMAT_INT64},
    {ObserveHeight, MpvProperty::Height, MPV_FORMAT_INT64},
    {ObserveChapterList, MpvProperty::ChapterList, MPV_FORMAT_NODE, true},
};

// Holds UTF-8 copies of the arguments and the null-terminated array mpv wants.
class CommandArgs {
public:
    // The pointers refer to the copies in _bytes, so the object has to live until the mpv call
    // returns. They are collected in a second pass, once all copies are in place.
    explicit CommandArgs(const QStringList& args) {
        _bytes.reserve(args.size());
        for (const QString& arg : args)
            _bytes.push_back(arg.toUtf8());
        for (const QByteArray& bytes : _bytes)
            _pointers.push_back(bytes.constData());
        _pointers.push_back(nullptr);
    }
    const char** data() { return _pointers.data(); }

private:
    std::vector<QByteArray> _bytes;
    std::vector<const char*> _pointers;
};

// Null when the node is not a map or lacks the key; nodeText and nodeInt accept that, so lookups
// can be nested without checks. The result points into the node and is valid only as long as the
// node's data.
const mpv_node* mapValue(const mpv_node& node, QLatin1StringView key) {
    if (node.format != MPV_FORMAT_NODE_MAP)
        return nullptr;
    for (int i = 0; i < node.u.list->num; ++i) {
        if (key == QLatin1StringView(node.u.list->keys[i]))
            return &node.u.list->values[i];
    }
    return nullptr;
}

// Integers become text too, so a track id of 2 reads "2" and can be compared with the text of the
// aid and sid properties.
QString nodeText(const mpv_node* node) {
    if (!node)
        return {};
    switch (node->format) {
    case MPV_FORMAT_STRING:
        return QString::fromUtf8(node->u.string);
    case MPV_FORMAT_INT64:
        return QString::number(node->u.int64);
    default:
        return {};
    }
}

// Zero stands for missing or not an integer. Callers rely on it: encodeFrame rejects a zero size,
// and an entry id of zero means that no entry is known.
qint64 nodeInt(const mpv_node* node) {
    return node && node->format == MPV_FORMAT_INT64 ? node->u.int64 : 0;
}

// The audio and subtitle lists from mpv's "track-list": empty while no file's
// tracks are known, else the "auto" and "no" choices followed by the tracks.
std::pair<QList<MediaTrack>, QList<MediaTrack>> tracksFrom(const mpv_node* list) {
    QList<MediaTrack> audio;
    QList<MediaTrack> subtitles;
    if (!list || list->format != MPV_FORMAT_NODE_ARRAY || list->u.list->num == 0)
        return {audio, subtitles};
    // With one audio and one subtitle track, each list ends up with three entries: the two choices
    // and its track. Their title and language stay empty.
    const QList<MediaTrack> choices{{QString(MpvValue::Auto), {}, {}}, {QString(MpvValue::No), {}, {}}};
    audio = choices;
    subtitles = choices;
    for (int i = 0; i < list->u.list->num; ++i) {
        const mpv_node& track = list->u.list->values[i];
        const QString type = nodeText(mapValue(track, MpvValue::KeyType));
        MediaTrack entry{nodeText(mapValue(track, MpvValue::KeyId)),
                         nodeText(mapValue(track, MpvValue::KeyTitle)),
                         nodeText(mapValue(track, MpvValue::KeyLang))};
        // Tracks of other types, such as video, go into neither list.
        if (type == MpvValue::TrackTypeAudio)
            audio.append(std::move(entry));
        else if (type == MpvValue::TrackTypeSub)
            subtitles.append(std::move(entry));
    }
    return {audio, subtitles};
}

// The chapters from mpv's "chapter-list", in time order.
QList<MediaChapter> chaptersFrom(const mpv_node* list) {
    QList<MediaChapter> chapters;
    if (!list || list->format != MPV_FORMAT_NODE_ARRAY)
        return chapters;
    for (int i = 0; i < list->u.list->num; ++i) {
        const mpv_node& chapter = list->u.list->values[i];
        const mpv_node* time = mapValue(chapter, MpvValue::KeyTime);
        if (!time || time->format != MPV_FORMAT_DOUBLE)
            continue;
        chapters.append({time->u.double_, nodeText(mapValue(chapter, MpvValue::KeyTitle))});
    }
    std::stable_sort(chapters.begin(), chapters.end(),
                     [](const MediaChapter& a, const MediaChapter& b) { return a.time < b.time; });
    return chapters;
}

// Returns the frame as JPEG bytes, or nothing when a field is missing, the pixel format differs or
// the buffer is too short. A 1920x1080 frame with a stride of 7680 needs at least 8294400 bytes.
QByteArray encodeFrame(const mpv_node& frame) {
    const mpv_node* data = mapValue(frame, MpvValue::KeyData);
    const qint64 width = nodeInt(mapValue(frame, MpvValue::KeyW));
    const qint64 height = nodeInt(mapValue(frame, MpvValue::KeyH));
    const qint64 stride = nodeInt(mapValue(frame, MpvValue::KeyStride));
    if (!data || data->format != MPV_FORMAT_BYTE_ARRAY || width <= 0 || height <= 0 ||
        nodeText(mapValue(frame, MpvValue::KeyFormat)) != MpvValue::FormatBgr0 ||
        data->u.ba->size < size_t(stride * height))
        return {};
    // bgr0 is Format_RGB32's byte order on little-endian machines.
    const QImage image(static_cast<const uchar*>(data->u.ba->data), int(width), int(height),
                       qsizetype(stride), QImage::Format_RGB32);
    // The image only borrows mpv's memory, so the encoding has to finish before the caller frees
    // the node.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPG", 100))
        return {};
    return bytes;
}

} // namespace

MediaEngine::Options MediaEngine::defaultOptions() {
    const bool canDecodeInHardware = GraphicsDevices::present();
    Options options;
    for (const auto& [name, value] : MpvOptionSet::Player)
        options.append({name, name == MpvOption::Hwdec && !canDecodeInHardware ? MpvValue::No : value});
    return options;
}

MediaEngine::MediaEngine(const Options& overrides, QObject* parent)
    : QObject(parent) {
    _graceTimer.setSingleShot(true);
    _graceTimer.setInterval(DefaultRenderContextGraceMs);
    connect(&_graceTimer, &QTimer::timeout, this, &MediaEngine::dropPendingOpen);
    _positionTimer.setSingleShot(true);
    // Delivers the last position held back by the rate limit, unless that value has already been
    // reported.
    connect(&_positionTimer, &QTimer::timeout, this, [this] {
        if (_state.position != _emittedPosition)
            emitPosition();
    });
    // The overrides come after the defaults and are set in order, so the later value of a repeated
    // option is the one that stays.
    configure(defaultOptions() + overrides);
}

MediaEngine::~MediaEngine() {
    dispose();
}

void MediaEngine::configure(const Options& options) {
    // mpv refuses to start under any other numeric locale, and the application
    // object installs the user's.
    std::setlocale(LC_NUMERIC, "C");
    mpv_handle* handle = mpv_create();
    if (!handle) {
        _startError = QCoreApplication::translate("MediaEngine", "The media engine could not be created.");
    } else {
        for (const auto& [name, value] : options) {
            if (name == MpvOption::Vo)
                _needsRenderContext = value == MpvValue::Libmpv;
            const int result =
                mpv_set_option_string(handle, name.toUtf8().constData(), value.toUtf8().constData());
            if (result < 0) {
                _startError = QCoreApplication::translate("MediaEngine",
                                                          "The media engine rejected the option %1=%2: %3")
                                  .arg(name, value, QString::fromUtf8(mpv_error_string(result)));
                break;
            }
        }
        if (_startError.isEmpty()) {
            const int result = mpv_initialize(handle);
            if (result < 0)
                _startError =
                    QCoreApplication::translate("MediaEngine", "The media engine could not be started: %1")
                        .arg(QString::fromUtf8(mpv_error_string(result)));
        }
        if (!_startError.isEmpty())
            mpv_terminate_destroy(handle);
    }
    if (!_startError.isEmpty()) {
        qCWarning(lcEngine).noquote() << LogTag << _startError;
        _state.errorText = _startError;
        return;
    }

    for (const Observation& observation : Observations)
        mpv_observe_property(handle, observation.id, observation.name.data(), observation.format);
    mpv_request_log_messages(handle, MpvLog::requestedLevel(lcEngine()));
    _core = MpvCore::create(handle);
    connect(_core.get(), &MpvCore::renderContextChanged, this, [this](bool attached) {
        if (attached && _pendingOpen)
            loadPendingOpen();
    });
    mpv_set_wakeup_callback(handle, &MediaEngine::onWakeup, this);
}

void MediaEngine::onWakeup(void* context) {
    // An mpv thread: only queue the drain onto the engine's thread.
    QMetaObject::invokeMethod(static_cast<MediaEngine*>(context), &MediaEngine::drainEvents,
                              Qt::QueuedConnection);
}

void MediaEngine::drainEvents() {
    while (_core) {
        const mpv_event* event = mpv_wait_event(_core->handle(), 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        handleEvent(*event);
    }
    if (_failure) {
        const QString reason = *std::exchange(_failure, std::nullopt);
        const QString lines = _errorLog.join(QLatin1Char('\n'));
        const QString text =
            lines.isEmpty() ? reason : lines + QStringLiteral(" (") + reason + QLatin1Char(')');
        qCWarning(lcEngine).noquote()
            << LogTag << "Playback failed:" << QString(text).replace(QLatin1Char('\n'), QLatin1String("; "));
        setErrorText(text);
    }
    emitChanges();
}

void MediaEngine::handleEvent(const mpv_event& event) {
    switch (event.event_id) {
    case MPV_EVENT_PROPERTY_CHANGE: {
        const auto* property = static_cast<const mpv_event_property*>(event.data);
        if (property->format == MPV_FORMAT_NONE) {
            handlePropertyChange(event.reply_userdata, nullptr);
            break;
        }
        // Present every value as a node so one routine reads them all.
        mpv_node node{};
        node.format = property->format;
        switch (property->format) {
        case MPV_FORMAT_FLAG:
            node.u.flag = *static_cast<int*>(property->data);
            break;
        case MPV_FORMAT_DOUBLE:
            node.u.double_ = *static_cast<double*>(property->data);
            break;
        case MPV_FORMAT_INT64:
            node.u.int64 = *static_cast<int64_t*>(property->data);
            break;
        case MPV_FORMAT_STRING:
            node.u.string = *static_cast<char**>(property->data);
            break;
        case MPV_FORMAT_NODE:
            node = *static_cast<mpv_node*>(property->data);
            break;
        default:
            return;
        }
        handlePropertyChange(event.reply_userdata, &node);
        break;
    }
    case MPV_EVENT_LOG_MESSAGE: {
        const auto* message = static_cast<const mpv_event_log_message*>(event.data);
        MpvLog::write(lcEngine(), LogTag, *message);
        if (MpvLog::qtType(*message) != QtCriticalMsg)
            break;
        // mpv plays the picture on without sound; that is said once, not taken
        // for a failure of the file.
        if (MpvValue::LogPrefixAudioOutput == QLatin1StringView(message->prefix) && !_soundOutputTold) {
            _soundOutputTold = true;
            _changes |= SoundOutputChange;
        }
        const QString line = QString::fromUtf8(message->text).trimmed();
        if (!line.isEmpty() && !_errorLog.contains(line)) {
            _errorLog.append(line);
            if (_errorLog.size() > MaxErrorLines)
                _errorLog.removeFirst();
        }
        break;
    }
    case MPV_EVENT_END_FILE: {
        const auto* end = static_cast<const mpv_event_end_file*>(event.data);
        // Until the open's answer names its entry, every end is the last file's.
        if (_loadReplyId != 0 || (_entryId != 0 && end->playlist_entry_id != _entryId))
            break; // a file this engine has already moved away from
        // The current file is gone; mpv reports going idle only after this event.
        _idle = true;
        _atEnd = false;
        updatePlaying();
        // A file that plays to its end stays loaded (keep-open): its end is
        // eof-reached, not this event.
        if (end->reason == MPV_END_FILE_REASON_ERROR) {
            // mpv hands out log lines after the queued events: the lines that
            // explain this failure come later in the same drain.
            _failure = QString::fromUtf8(mpv_error_string(end->error));
        }
        break;
    }
    case MPV_EVENT_FILE_LOADED:
        qCDebug(lcPlayStart) << "file loaded";
        // mpv reports a property only when it differs from its last report, read
        // when it gets to it: a busy core may never report the gap between two
        // files, so the same file opened again keeps its length, tracks and chapters
        // unreported (open() cleared them), and a file that ends after one that ended
        // never shows eof-reached false. Observing them afresh reports the new file's
        // own values.
        for (const Observation& observation : Observations) {
            if (!observation.perFile)
                continue;
            mpv_unobserve_property(_core->handle(), observation.id);
            mpv_observe_property(_core->handle(), observation.id, observation.name.data(),
                                 observation.format);
        }
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        qCDebug(lcPlayStart) << "playback restart";
        break;
    case MPV_EVENT_COMMAND_REPLY:
        if (_loadReplyId != 0 && event.reply_userdata == _loadReplyId) {
            _loadReplyId = 0;
            if (event.error < 0) {
                setErrorText(QCoreApplication::translate("MediaEngine", "Could not open %1: %2")
                                 .arg(_loadingSource, QString::fromUtf8(mpv_error_string(event.error))));
            } else {
                const auto* reply = static_cast<const mpv_event_command*>(event.data);
                _entryId = nodeInt(mapValue(reply->result, MpvValue::KeyPlaylistEntryId));
            }
            break;
        }
        if (const auto promise = _runningCommands.take(event.reply_userdata)) {
            promise->addResult(event.error >= 0);
            promise->finish();
        }
        break;
    default:
        break;
    }
}

void MediaEngine::handlePropertyChange(quint64 id, const mpv_node* value) {
    const auto flag = [value] { return value && value->format == MPV_FORMAT_FLAG && value->u.flag != 0; };
    const auto number = [value] {
        return value && value->format == MPV_FORMAT_DOUBLE ? value->u.double_ : 0.0;
    };
    const auto integer = [value] { return int(nodeInt(value)); };
    switch (id) {
    case ObservePause:
        _paused = flag();
        updatePlaying();
        break;
    case ObserveIdleActive:
        _idle = flag();
        updatePlaying();
        break;
    case ObserveEofReached:
        if (flag() && !_atEnd)
            _changes |= CompletedChange;
        _atEnd = flag();
        break;
    case ObserveTimePos: {
        _state.position = number();
        const bool due = !_positionClock.isValid() || _positionClock.elapsed() >= PositionIntervalMs;
        if (due)
            _changes |= PositionChange;
        else if (!_positionTimer.isActive())
            _positionTimer.start(int(PositionIntervalMs - _positionClock.elapsed()));
        break;
    }
    case ObserveDuration:
        if (number() != _state.duration) {
            _state.duration = number();
            _changes |= DurationChange;
        }
        break;
    case ObservePausedForCache:
        if (flag() != _state.buffering) {
            _state.buffering = flag();
            _changes |= BufferingChange;
        }
        break;
    case ObserveTrackList: {
        auto [audio, subtitles] = tracksFrom(value);
        if (audio != _state.audioTracks || subtitles != _state.subtitleTracks) {
            _state.audioTracks = std::move(audio);
            _state.subtitleTracks = std::move(subtitles);
            _changes |= TracksChange;
        }
        break;
    }
    case ObserveAid:
    case ObserveSid: {
        QString& active = id == ObserveAid ? _state.activeAudioTrack : _state.activeSubtitleTrack;
        if (nodeText(value) != active) {
            active = nodeText(value);
            _changes |= ActiveTracksChange;
        }
        break;
    }
    case ObserveWidth:
    case ObserveHeight: {
        int& size = id == ObserveWidth ? _state.width : _state.height;
        if (integer() != size) {
            size = integer();
            _changes |= SizeChange;
        }
        break;
    }
    case ObserveChapterList: {
        QList<MediaChapter> chapters = chaptersFrom(value);
        if (chapters != _state.chapters) {
            _state.chapters = std::move(chapters);
            _changes |= ChaptersChange;
        }
        break;
    }
    default:
        break;
    }
}

// Both flags feed one state, so each change of either has to come through here. Buffering does not
// count: a file waiting for its cache still reads as playing.
void MediaEngine::updatePlaying() {
    const bool playing = !_paused && !_idle;
    if (playing != _state.playing) {
        _state.playing = playing;
        _changes |= PlayingChange;
    }
}

void MediaEngine::emitChanges() {
    const unsigned changes = std::exchange(_changes, 0u);
    // Each signal may run code that calls back into the engine, even dispose().
    QPointer<MediaEngine> self(this);
    const auto alive = [&self] { return self && self->_core; };
    if ((changes & DurationChange) && alive())
        emit durationChanged(_state.duration);
    if ((changes & TracksChange) && alive())
        emit tracksChanged();
    if ((changes & ActiveTracksChange) && alive())
        emit activeTracksChanged();
    if ((changes & SizeChange) && alive())
        emit videoSizeChanged();
    if ((changes & ChaptersChange) && alive())
        emit chaptersChanged();
    if ((changes & BufferingChange) && alive())
        emit bufferingChanged(_state.buffering);
    if ((changes & PlayingChange) && alive())
        emit playingChanged(_state.playing);
    if ((changes & PositionChange) && alive())
        emitPosition();
    if ((changes & ErrorChange) && alive())
        emit errorTextChanged(_state.errorText);
    if ((changes & SoundOutputChange) && alive())
        emit soundOutputFailed();
    if ((changes & CompletedChange) && alive())
        emit completed();
}

// Every report restarts the interval and cancels the delayed one, so an immediate report is not
// followed by a second with the same value.
void MediaEngine::emitPosition() {
    _positionTimer.stop();
    _positionClock.restart();
    _emittedPosition = _state.position;
    emit positionChanged(_state.position);
}

// Only marks the change; a caller outside a drain has to call emitChanges for the signal to go
// out.
void MediaEngine::setErrorText(const QString& text) {
    if (text != _state.errorText) {
        _state.errorText = text;
        _changes |= ErrorChange;
    }
}

void MediaEngine::open(const QString& source, bool play) {
    if (!_core) {
        // Say again why nothing can play, once the caller has finished this step.
        if (!_startError.isEmpty())
            QMetaObject::invokeMethod(
                this, [this] { emit errorTextChanged(_startError); }, Qt::QueuedConnection);
        return;
    }
    _pendingOpen = PendingOpen{source, play};
    _atEnd = false;
    setErrorText({});
    // The tracks, chapters, length and position of the file being replaced no longer count:
    // whoever waits for the new file's must not take the old one's.
    if (!_state.audioTracks.isEmpty() || !_state.subtitleTracks.isEmpty()) {
        _state.audioTracks.clear();
        _state.subtitleTracks.clear();
        _changes |= TracksChange;
    }
    if (_state.duration != 0) {
        _state.duration = 0;
        _changes |= DurationChange;
    }
    if (!_state.chapters.isEmpty()) {
        _state.chapters.clear();
        _changes |= ChaptersChange;
    }
    if (_state.position != 0) {
        _state.position = 0;
        _changes |= PositionChange;
    }
    if (_needsRenderContext && !_core->hasRenderContext()) {
        qCDebug(lcPlayStart) << "open held until a render context exists";
        // The file waits for the picture; the one it replaces ends now.
        runCommand({MpvCommand::Stop});
        if (!_graceTimer.isActive())
            _graceTimer.start();
        emitChanges();
        return;
    }
    loadPendingOpen();
}

void MediaEngine::loadPendingOpen() {
    _graceTimer.stop();
    if (!_core || !_pendingOpen)
        return;
    const PendingOpen pending = *std::exchange(_pendingOpen, std::nullopt);
    mpv_handle* handle = _core->handle();
    _errorLog.clear();
    _failure.reset();
    _entryId = 0;
    // Nothing here waits for the core: a core that is busy ending the last file may
    // itself be waiting for the next frame to be drawn, which this thread does.
    // The core takes requests in order. A file opened paused is paused before it
    // loads, so none of it plays; a file opened to play is unpaused only once it
    // has replaced the last one: a file that ended stays open paused, and mpv
    // pauses it again if it is unpaused before it goes (keep-open), which would
    // start the new file paused.
    const auto setPaused = [handle](int paused) {
        mpv_set_property_async(handle, 0, MpvProperty::Pause.data(), MPV_FORMAT_FLAG, &paused);
    };
    if (!pending.play)
        setPaused(1);
    CommandArgs args({MpvCommand::Loadfile, pending.source, MpvCommand::Replace});
    _loadReplyId = ++_lastCommandId;
    _loadingSource = pending.source;
    qCDebug(lcPlayStart) << "loadfile" << (pending.play ? "playing" : "paused");
    const int status = mpv_command_async(handle, _loadReplyId, args.data());
    if (status < 0) {
        _loadReplyId = 0;
        setErrorText(QCoreApplication::translate("MediaEngine", "Could not open %1: %2")
                         .arg(pending.source, QString::fromUtf8(mpv_error_string(status))));
    }
    if (pending.play)
        setPaused(0);
    emitChanges();
}

void MediaEngine::dropPendingOpen() {
    if (!_pendingOpen)
        return;
    const QString source = std::exchange(_pendingOpen, std::nullopt)->source;
    qCWarning(lcEngine).noquote() << LogTag << "No video output appeared for" << source;
    setErrorText(
        QCoreApplication::translate("MediaEngine", "No video output is ready to show %1.").arg(source));
    emitChanges();
}

void MediaEngine::play() {
    if (_pendingOpen)
        _pendingOpen->play = true;
    if (!_core)
        return;
    // The last frame of a finished video is still shown: playing it again starts over.
    if (_atEnd)
        seek(0);
    int paused = 0;
    mpv_set_property_async(_core->handle(), 0, MpvProperty::Pause.data(), MPV_FORMAT_FLAG, &paused);
}

void MediaEngine::playOrPause() {
    if (_pendingOpen) {
        _pendingOpen->play = !_pendingOpen->play;
        return;
    }
    if (_atEnd && !_state.playing) {
        play();
        return;
    }
    runCommand({MpvCommand::Cycle, MpvProperty::Pause});
}

void MediaEngine::stop() {
    // A request left here would start playing as soon as a render context appeared.
    _pendingOpen.reset();
    _graceTimer.stop();
    runCommand({MpvCommand::Stop});
}

void MediaEngine::seek(double seconds) {
    // Wherever it lands, play() goes on from there (a seek to the end ends it again).
    _atEnd = false;
    // Waits for the core, so that the next position the engine reports is the target's.
    CommandArgs command({MpvCommand::Seek, QString::number(seconds, 'f', 4), MpvCommand::Absolute});
    if (_core)
        mpv_command(_core->handle(), command.data());
}

void MediaEngine::setRate(double speed) {
    setPropertyValue(MpvProperty::Speed.data(), speed);
}

// Values outside 0 to 200 are pulled to the nearest limit, so 250 sets 200 and -5 sets 0.
void MediaEngine::setVolume(double percent) {
    setPropertyValue(MpvProperty::Volume.data(), std::clamp(percent, 0.0, 200.0));
}

// Takes an id from audioTracks, including the "auto" and "no" choices. The active track in _state
// changes only when mpv reports the property back.
bool MediaEngine::setAudioTrack(const QString& trackId) {
    return setMpvProperty(MpvProperty::Aid, trackId);
}

bool MediaEngine::setSubtitleTrack(const QString& trackId) {
    return setMpvProperty(MpvProperty::Sid, trackId);
}

// Blocks until mpv has delivered the raw frame. Once the command succeeds, the node belongs to
// this method and is freed after encoding, even when encoding gives nothing.
QByteArray MediaEngine::screenshot() {
    if (!_core)
        return {};
    CommandArgs args({MpvCommand::ScreenshotRaw, MpvCommand::Video});
    mpv_node frame{};
    if (mpv_command_ret(_core->handle(), args.data(), &frame) < 0)
        return {};
    QByteArray bytes = encodeFrame(frame);
    mpv_free_node_contents(&frame);
    return bytes;
}

QCoro::Task<bool> MediaEngine::saveFrame(QString path) {
    return command(QStringList{MpvCommand::ScreenshotToFile, path, MpvCommand::Video});
}

// Ends the engine's use of the core; a second call returns at once, so the destructor may follow
// an explicit call.
void MediaEngine::dispose() {
    if (!_core)
        return;
    // With _core empty from here on, code that calls back in during the shutdown finds no core,
    // while the local pointer keeps it alive to the end of this method.
    std::shared_ptr<MpvCore> core = std::move(_core);
    mpv_handle* handle = core->handle();
    // Removed before the handle is given up, so no mpv thread queues work for an engine that may
    // be about to go.
    mpv_set_wakeup_callback(handle, nullptr, nullptr);
    _graceTimer.stop();
    _positionTimer.stop();
    _pendingOpen.reset();
    CommandArgs stop({MpvCommand::Stop});
    mpv_command(handle, stop.data());
    // Set without a change bit: no signal tells listeners about it.
    _state.playing = false;
    // Answer whoever awaits a command; mpv will not any more.
    for (const auto& promise : std::exchange(_runningCommands, {})) {
        // False tells the awaiting side that the command did not succeed. The exchange has already
        // emptied the table, so code resumed by this answer cannot disturb the loop.
        promise->addResult(false);
        promise->finish();
    }
    // The core goes now, or once the render side has freed its render context.
    core->markDisposed();
}

// Waits for mpv and tells whether it accepted the value, unlike the asynchronous calls, which only
// tell whether the request was queued.
bool MediaEngine::setMpvProperty(const QString& name, const QString& value) {
    if (!_core)
        return false;
    return mpv_set_property_string(_core->handle(), name.toUtf8().constData(), value.toUtf8().constData()) >=
           0;
}

QString MediaEngine::mpvProperty(const QString& name) const {
    if (!_core)
        return {};
    char* value = mpv_get_property_string(_core->handle(), name.toUtf8().constData());
    if (!value)
        return {};
    // The text is copied because the buffer came from mpv and has to go back through mpv_free.
    const QString text = QString::fromUtf8(value);
    mpv_free(value);
    return text;
}

bool MediaEngine::setPropertyValue(const char* name, double value) {
    if (!_core)
        return false;
    return mpv_set_property(_core->handle(), name, MPV_FORMAT_DOUBLE, &value) >= 0;
}

// For commands whose outcome nobody awaits: true means queued, not carried out. Their replies
// carry id 0 and are dropped in handleEvent.
bool MediaEngine::runCommand(const QStringList& args) {
    if (!_core)
        return false;
    CommandArgs command(args);
    return mpv_command_async(_core->handle(), 0, command.data()) >= 0;
}

// Sends a command under its own id and resumes with mpv's verdict when handleEvent finds that id.
// It gives false at once without a core, without arguments or when mpv refuses to queue the
// command.
QCoro::Task<bool> MediaEngine::command(QStringList args) {
    if (!_core || args.isEmpty())
        co_return false;
    const quint64 id = ++_lastCommandId;
    CommandArgs command(args);
    if (mpv_command_async(_core->handle(), id, command.data()) < 0)
        co_return false;
    // The reply (or dispose()) fulfils the promise; the awaiting side does not
    // depend on the engine still existing when it resumes.
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    const QFuture<bool> reply = promise->future();
    // Inserting after sending loses no reply: replies are handled by drainEvents on this same
    // thread, which cannot run before this coroutine suspends.
    _runningCommands.insert(id, std::move(promise));
    const bool ok = co_await reply;
    co_return ok;
}
