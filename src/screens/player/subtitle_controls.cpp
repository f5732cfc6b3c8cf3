/*
 * Carries out the subtitle menu's commands: choosing a track, shifting the delay, and loading a
 * file from disk or from an online search. Both kinds of loading end in applySubtitleFile, which
 * checks the file, has the engine add it and then records it. In the preferences a track id and a
 * subtitle file exclude each other, so setting one clears the other. The loading coroutines hold
 * QPointers, because this object or the session may be gone after a co_await.
 */
#include "screens/player/subtitle_controls.h"

#include "app/log_categories.h"
#include "app/playback/playback_prefs_state.h"
#include "app/playback/playback_session.h"
#include "app/playback/player_texts.h"
#include "mpv/mpv_properties.h"
#include "player/media_engine.h"
#include "screens/dialogs.h"
#include "services/subtitles/subtitle_file_check.h"
#include "support/async.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>

namespace {

const QString kApplyPrefix = QStringLiteral("[PlayerScreen] Subtitle apply error: ");
const QString kOnlineApplyPrefix = QStringLiteral("[PlayerScreen] Online subtitle apply error: ");

} // namespace

// Turns a title or file name into search words, and the order matters: the extension goes first,
// then the release words while the hyphen in a word like "web-dl" is still there, then separators
// and repeated spaces. "Some.Film.2010.1080p.BluRay.x264.mkv" becomes "Some Film 2010".
QString SubtitleControls::cleanSubtitleQuery(const QString& title) {
    static const QRegularExpression releaseWords(
        QStringLiteral(R"(\b(1080p?|720p?|480p?|4k|uhd|blu[- ]?ray|web[- ]?(?:dl|rip)|dvdrip|hdtv|hdrip|)"
                       R"(x26[45]|hevc|xvid|aac|ac3|dts|extended|theatrical|remaster(?:ed)?|proper|repack|)"
                       R"(s\d{2}e\d{2})\b)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression separators(QStringLiteral(R"([._\-\[\]()+]+)"));
    static const QRegularExpression spaces(QStringLiteral(R"(\s+)"));

    QString text = title;
    const qsizetype lastDot = text.lastIndexOf(u'.');
    // The last dot starts an extension only with text before it and at most four characters after
    // it: "Film.mkv" is cut, "Mr. Nobody" is not.
    if (lastDot >= 1 && text.size() - lastDot <= 5)
        text.truncate(lastDot);
    text.replace(releaseWords, QStringLiteral(" "));
    text = text.replace(separators, QStringLiteral(" ")).trimmed();
    return text.replace(spaces, QStringLiteral(" "));
}

QString SubtitleControls::pickerFolder(const std::optional<VideoItem>& video) {
    if (video && video->sourceType == VideoSourceType::local && video->path) {
        const QFileInfo file(*video->path);
        // Tests the folder, not the file, so a video that has been moved away still opens the
        // picker where it was.
        if (file.dir().exists())
            return file.absolutePath();
    }
    const QString videos = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    return QFileInfo(videos).isDir() ? videos : QDir::homePath();
}

SubtitleControls::SubtitleControls(QObject* parent)
    : QObject(parent) {}

void SubtitleControls::setSession(PlaybackSession* session) {
    _session = session;
}

void SubtitleControls::setSubtitleTrack(const QString& trackId) {
    MediaEngine* engine = _session ? &_session->engine() : nullptr;
    // The engine accepts any id; one it no longer lists would select nothing.
    const bool listed =
        engine && std::any_of(engine->state().subtitleTracks.begin(), engine->state().subtitleTracks.end(),
                              [&](const MediaTrack& track) { return track.id == trackId; });
    // A refusal returns before the preferences are touched, so they keep the earlier choice.
    if (!listed || !engine->setSubtitleTrack(trackId)) {
        qCWarning(lcPlayer).noquote() << "[PlayerScreen] Error setting subtitle track:"
                                      << QStringLiteral("the engine refused track %1").arg(trackId);
        return;
    }
    _session->prefs().setSubId(trackId);
    // The chosen track takes the place of a loaded file; keeping both would leave the saved
    // preferences with two selections.
    _session->prefs().setSubtitleFile(std::nullopt);
    _session->prefs().persistPrefs();
}

void SubtitleControls::nudgeSubtitleOffset(int deltaMs) {
    if (!_session)
        return;
    PlaybackPrefsState& prefs = _session->prefs();
    // writeSubDelay and persistPrefs take no value, so the new offset has to be set before them.
    // The step is added to the present offset: 200 with a step of -50 asks for 150.
    prefs.setSubtitleOffsetMs(prefs.subtitleOffsetMs() + deltaMs);
    prefs.writeSubDelay();
    prefs.persistPrefs();
}

void SubtitleControls::resetSubtitleOffset() {
    if (!_session)
        return;
    PlaybackPrefsState& prefs = _session->prefs();
    prefs.setSubtitleOffsetMs(0);
    prefs.writeSubDelay();
    prefs.persistPrefs();
}

const std::optional<VideoItem>& SubtitleControls::_video() const {
    static const std::optional<VideoItem> none;
    return _session ? _session->video() : none;
}

void SubtitleControls::loadExternalSubtitle() {
    corvanel::detach(_loadExternalSubtitle(), lcPlayer, "[PlayerScreen]");
}

void SubtitleControls::loadOnlineSubtitle() {
    corvanel::detach(_loadOnlineSubtitle(), lcPlayer, "[PlayerScreen]");
}

QCoro::Task<> SubtitleControls::_loadExternalSubtitle() {
    if (!_dialogs)
        co_return;
    // The picker may stay open longer than this object lives, so members may be used after the
    // wait only while this pointer is set.
    QPointer<SubtitleControls> self(this);
    const FilePick pick = co_await _dialogs->chooseSubtitleFile(pickerFolder(_video()));
    if (!self)
        co_return;
    // Cancelling is silent, while a timeout or a failure is both logged and shown to the user.
    switch (pick.outcome) {
    case FilePick::Outcome::Cancelled:
        co_return;
    case FilePick::Outcome::TimedOut:
        qCWarning(lcPlayer).noquote() << "[PlayerScreen] Subtitle picker timed out";
        emit showAppSnackBar(PlayerTexts::pickerTimedOut());
        co_return;
    case FilePick::Outcome::Failed:
        qCWarning(lcPlayer).noquote() << "[PlayerScreen] Subtitle picker error:" << pick.error;
        emit showAppSnackBar(PlayerTexts::pickerFailed());
        co_return;
    case FilePick::Outcome::Chosen:
        // A path of nothing but spaces counts as no choice.
        if (!pick.path.trimmed().isEmpty())
            applyLater(pick.path.trimmed(), kApplyPrefix);
        co_return;
    }
}

QCoro::Task<> SubtitleControls::_loadOnlineSubtitle() {
    const std::optional<VideoItem> video = _video();
    // The online search runs for local videos only; for others the command ends without a message.
    if (!_dialogs || !video || video->sourceType != VideoSourceType::local)
        co_return;
    QPointer<SubtitleControls> self(this);
    const std::optional<QString> path =
        co_await _dialogs->showOnlineSubtitleSearchDialog(cleanSubtitleQuery(video->title));
    if (self && path && !path->isEmpty())
        applyLater(*path, kOnlineApplyPrefix);
}

// Starts the work in a later turn of the event loop, once the calling coroutine has gone on. The
// lambda copies both strings because the caller's may be gone by then, and the timer drops the
// call if this object is destroyed first.
void SubtitleControls::applyLater(const QString& path, const QString& logPrefix) {
    QTimer::singleShot(0, this, [this, path, logPrefix] {
        corvanel::detach(applySubtitleFile(path, logPrefix), lcPlayer, "[PlayerScreen]");
    });
}

// The strings are taken by value: a coroutine goes on after its caller has returned, when
// references could dangle.
QCoro::Task<> SubtitleControls::applySubtitleFile(QString path, QString logPrefix) {
    QPointer<SubtitleControls> self(this);
    const SubtitleFileCheck::Verdict verdict = co_await SubtitleFileCheck::checkInBackground(path);
    if (!self)
        co_return;
    // A rejected file never reaches the engine or the preferences.
    if (!verdict.accepted) {
        qCWarning(lcPlayer).noquote() << logPrefix + verdict.message << path;
        emit showAppSnackBar(verdict.message);
        co_return;
    }
    // Read after the check, so the file goes to the session that is current now. The local pointer
    // then keeps to that session: setSession may switch _session during the next wait, and the
    // file must be recorded in the preferences of the session whose engine received it.
    QPointer<PlaybackSession> session = _session;
    if (!session)
        co_return;
    MediaEngine* engine = &session->engine();
    // Built before the wait: g++ 12 cannot keep a braced list across co_await.
    const QStringList subAdd{MpvCommand::SubAdd, path, MpvCommand::Select};
    // The select flag makes mpv switch to the added subtitle at once, so no separate track choice
    // follows.
    const bool added = co_await engine->command(subAdd);
    if (!self || !session)
        co_return;
    if (!added) {
        qCWarning(lcPlayer).noquote() << logPrefix + QStringLiteral("the engine could not read ") + path;
        emit showAppSnackBar(PlayerTexts::subtitleLoadFailed());
        co_return;
    }
    // Recorded only after the engine has taken the file. Clearing the track id is the counterpart
    // of setSubtitleTrack, which clears the file.
    session->prefs().setSubtitleFile(path);
    session->prefs().setSubId(std::nullopt);
    emit showAppSnackBar(PlayerTexts::subtitleLoaded());
    session->prefs().persistPrefs();
}
