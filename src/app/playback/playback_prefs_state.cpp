/*
 * Restores a video's saved audio track, subtitle and subtitle delay into the engine, and saves
 * them when they change. restorePrefs() first copies the stored row into the fields, then waits
 * for the engine to list its tracks, and only then selects tracks and adds subtitle files. The
 * video can change or this object can go during any wait, so the code checks again after each one
 * before it touches the engine. Saving takes a snapshot of the fields and leaves the write to a
 * later turn of the event loop.
 */
#include "app/playback/playback_prefs_state.h"

#include "app/log_categories.h"
#include "database/library_store.h"
#include "mpv/mpv_properties.h"
#include "player/engine_wait.h"
#include "player/media_engine.h"
#include "services/subtitles/subtitle_file_check.h"
#include "support/async.h"

#include <QDebug>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

namespace {

const QString kSubIdKey = QStringLiteral("subId");

// Guards the selection of a saved id, which may name a track the file no longer has.
bool hasTrack(const QList<MediaTrack>& tracks, const QString& id) {
    return std::any_of(tracks.begin(), tracks.end(), [&](const MediaTrack& track) { return track.id == id; });
}

} // namespace

// Text that is empty, is no JSON object or holds no string under the key gives nothing.
// {"subId":"3"} gives "3", while the number in {"subId":3} is refused.
std::optional<QString> PlaybackPrefsState::decodeSubId(const QString& text) {
    if (text.isEmpty())
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject())
        return std::nullopt;
    const QJsonValue value = document.object().value(kSubIdKey);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

// The counterpart of decodeSubId(): "3" becomes {"subId":"3"}, and no choice is stored as no text
// rather than as an empty object.
std::optional<QString> PlaybackPrefsState::encodeSubId(const std::optional<QString>& subId) {
    if (!subId)
        return std::nullopt;
    return QString::fromUtf8(QJsonDocument(QJsonObject{{kSubIdKey, *subId}}).toJson(QJsonDocument::Compact));
}

PlaybackPrefsState::PlaybackPrefsState(const PlayerTiming& timing, QObject* parent)
    : QObject(parent)
    , _timing(timing) {}

void PlaybackPrefsState::setEngine(MediaEngine* engine) {
    _engine = engine;
}

void PlaybackPrefsState::setStore(LibraryStore* store) {
    _store = store;
}

QCoro::Task<> PlaybackPrefsState::restorePrefs() {
    if (!_video)
        co_return;
    // A copy, because _video may name another video after a wait; stillShowing() compares against
    // this id.
    const QString videoId = _video->id;
    // Without a stored row nothing is chosen yet, but subtitle files of the same
    // name are still offered once the tracks are listed.
    const PlaybackPrefsRow row = _storedRow.value_or(PlaybackPrefsRow{});
    // The fields are filled before the first wait, so the interface shows the saved choices while
    // the tracks are still loading.
    setSubtitleFile(row.subtitleFile);
    setSubtitleOffsetMs(int(row.subtitleOffsetMs));
    setAudioTrackId(row.audioTrackId);
    setSubId(decodeSubId(row.subtitleSettings.value_or(QString())));
    writeSubDelay();

    QPointer<PlaybackPrefsState> self(this);
    // Named, and moved into the call: objects with state stay out of the awaited
    // expression's temporaries.
    std::function<bool(const MediaEngine&)> tracksListed = [self, videoId](const MediaEngine& engine) {
        // The test is also true once this object is gone or another video is shown, which ends a
        // wait that no longer has a purpose. Otherwise more than one audio or subtitle track has
        // to be listed.
        const MediaEngineState& state = engine.state();
        return !self || !self->stillShowing(videoId) || state.audioTracks.size() > 1 ||
               state.subtitleTracks.size() > 1;
    };
    QPointer<MediaEngine> engine = _engine;
    co_await waitForEngine(std::move(engine), std::move(tracksListed), _timing.trackListWait);
    if (!self || !stillShowing(videoId))
        co_return;

    // The engine pointer may be used here because stillShowing() has just confirmed it.
    const MediaEngineState& state = _engine->state();
    if (_audioTrackId && hasTrack(state.audioTracks, *_audioTrackId))
        _engine->setAudioTrack(*_audioTrackId);
    if (_subtitleFile && !_subtitleFile->isEmpty() && !QFileInfo::exists(*_subtitleFile)) {
        qCInfo(lcPlayer).noquote() << "[PlayerScreen] Saved subtitle file missing, clearing:"
                                   << *_subtitleFile;
        // Cleared and saved, so the missing file is not tried again at the next start. The code
        // below then goes on as if no file had been chosen and looks for files of the same name.
        setSubtitleFile(std::nullopt);
        persistPrefs();
    }
    if (_subtitleFile && !_subtitleFile->isEmpty()) {
        // The engine opens an external subtitle file only through "sub-add"; when
        // it refuses the file there is no other way to show it.
        co_await addCheckedSubtitle(*_subtitleFile, MpvCommand::Select);
        if (!self)
            co_return;
    } else {
        // Named: GCC 12 mishandles a temporary that a loop holds across a suspension.
        const QStringList sameName = _video->sourceType == VideoSourceType::local && _video->path
                                         ? SubtitleFileCheck::sameNameSubtitles(*_video->path)
                                         : QStringList();
        for (const QString& path : sameName) {
            // Added one after another without being selected. A refused file does not stop the
            // rest, but a change of video does.
            co_await addCheckedSubtitle(path, MpvCommand::Auto);
            if (!self || !stillShowing(videoId))
                co_return;
        }
        // Comes after the files are added, as the saved id can belong to a track that one of them
        // brought in.
        if (_subId && hasTrack(_engine->state().subtitleTracks, *_subId))
            _engine->setSubtitleTrack(*_subId);
    }
    // Written a second time now that the tracks are in place, with the offset as it is by now,
    // which may have been changed during the waits.
    if (stillShowing(videoId))
        writeSubDelay();
}

// Takes the path by value, so it stays valid across both waits even if the field it came from
// changes. Returns true only if the file passed the check, the engine took it and this object
// still exists.
QCoro::Task<bool> PlaybackPrefsState::addCheckedSubtitle(QString path, QLatin1StringView flag) {
    QPointer<PlaybackPrefsState> self(this);
    const SubtitleFileCheck::Verdict verdict = co_await SubtitleFileCheck::checkInBackground(path);
    // The check runs in the background, and the engine may have been let go before it finished.
    if (!self || !_engine)
        co_return false;
    if (!verdict.accepted) {
        qCWarning(lcPlayer).noquote() << "[PlayerScreen]" << verdict.message << path;
        emit showAppSnackBar(verdict.message);
        co_return false;
    }
    const QStringList subAdd{MpvCommand::SubAdd, path, flag};
    const bool added = co_await _engine->command(subAdd);
    if (self && !added)
        qCWarning(lcPlayer).noquote() << "[PlayerScreen] Subtitle file could not be added:" << path;
    co_return self&& added;
}

void PlaybackPrefsState::persistPrefs() {
    if (!_video || !_store)
        return;
    // The values are captured now, so a later change of video or track cannot mix into this save.
    // The store is the timer's context object: if it is destroyed first, the save is dropped.
    QTimer::singleShot(0, _store.data(),
                       [store = _store, video = *_video, audio = _audioTrackId, file = _subtitleFile,
                        offset = _subtitleOffsetMs, settings = encodeSubId(_subId)] {
                           if (!store)
                               return;
                           corvanel::detach(store->savePlaybackPrefs(video, audio, file, offset, settings),
                                            lcPlayer, "[PlayerScreen] Prefs save skipped:");
                       });
}

// This setter and the three after it store the value first and signal only a real change, so a
// receiver reads the new value. None of them saves; that is left to persistPrefs().
void PlaybackPrefsState::setSubtitleFile(const std::optional<QString>& file) {
    if (std::exchange(_subtitleFile, file) != file)
        emit subtitleFileChanged();
}

void PlaybackPrefsState::setSubId(const std::optional<QString>& subId) {
    if (std::exchange(_subId, subId) != subId)
        emit subIdChanged();
}

void PlaybackPrefsState::setSubtitleOffsetMs(int offsetMs) {
    if (std::exchange(_subtitleOffsetMs, offsetMs) != offsetMs)
        emit subtitleOffsetChanged();
}

void PlaybackPrefsState::setAudioTrackId(const std::optional<QString>& id) {
    if (std::exchange(_audioTrackId, id) != id)
        emit audioTrackIdChanged();
}

void PlaybackPrefsState::writeSubDelay() {
    // The offset is kept in milliseconds and sent as seconds with three decimals: 250 becomes
    // "0.250" and -1500 becomes "-1.500".
    if (_engine)
        _engine->setMpvProperty(MpvProperty::SubDelay, QString::number(_subtitleOffsetMs / 1000.0, 'f', 3));
}

// Also false without an engine, so a true result allows both _engine and _video to be dereferenced
// until the next wait.
bool PlaybackPrefsState::stillShowing(const QString& videoId) const {
    return _engine && _video && _video->id == videoId;
}
