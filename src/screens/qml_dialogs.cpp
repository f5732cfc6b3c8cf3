/*
 * Turns dialogs shown by QML into tasks that C++ can await. A request stores a started promise
 * under a fresh id, emits a signal carrying that id and suspends on the promise's future; answer()
 * or answerText() later takes the promise out by id and finishes it, which lets the task go on.
 * Number and text answers wait in separate hashes but draw their ids from one counter, so an id
 * belongs to one hash only. The subtitle picker asks the desktop portal first and uses this
 * exchange only when the portal is unavailable.
 */
#include "screens/qml_dialogs.h"

#include "platform/portal_file_chooser.h"

#include <QCoroFuture>
#include <QUrl>

QmlDialogs* QmlDialogs::instance() {
    static QmlDialogs* dialogs = new QmlDialogs();
    return dialogs;
}

// The factory the QML engine calls for the singleton; it hands out the same object C++ gets from
// instance(), so requests and answers meet in the same hashes.
QmlDialogs* QmlDialogs::create(QQmlEngine*, QJSEngine*) {
    // Keeps the engine from deleting the object, which would leave instance() returning a dangling
    // pointer.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

std::pair<int, QFuture<int>> QmlDialogs::newRequest() {
    const int id = _nextId++;
    // QPromise can only be moved, while QHash copies the values inserted into it, so the promise
    // is held through a shared pointer.
    auto promise = std::make_shared<QPromise<int>>();
    promise->start();
    _waiting.insert(id, promise);
    return {id, promise->future()};
}

// The answer has three outcomes: -1 (Dismissed) gives no value, 1 (Resume) gives true, and other
// numbers, such as 0 (StartOver), give false.
QCoro::Task<std::optional<bool>> QmlDialogs::showResumeDialog(QString text, bool showCancel) {
    // Waiting starts before the announcement: the host may answer at once.
    const std::pair<int, QFuture<int>> request = newRequest();
    emit resumeDialogRequested(request.first, text, showCancel);
    QFuture<int> answer = request.second;
    const int value = co_await answer;
    if (value == Dismissed)
        co_return std::nullopt;
    co_return value == Resume;
}

QCoro::Task<> QmlDialogs::showKeyboardShortcutsDialog() {
    const std::pair<int, QFuture<int>> request = newRequest();
    emit keyboardShortcutsDialogRequested(request.first);
    QFuture<int> answer = request.second;
    co_await answer;
}

QCoro::Task<> QmlDialogs::showAddToPlaylistDialog(PlaylistAddition video) {
    return askAddToPlaylist({std::move(video)}, false);
}

QCoro::Task<> QmlDialogs::showBulkAddToPlaylistDialog(QList<PlaylistAddition> videos) {
    return askAddToPlaylist(std::move(videos), true);
}

// An empty list ends the task at once, with no id used and no dialog announced. Otherwise the
// number answered is not looked at; its arrival alone ends the wait.
QCoro::Task<> QmlDialogs::askAddToPlaylist(QList<PlaylistAddition> videos, bool bulk) {
    if (videos.isEmpty())
        co_return;
    const std::pair<int, QFuture<int>> request = newRequest();
    emit addToPlaylistDialogRequested(request.first, {.videos = std::move(videos), .bulk = bulk});
    QFuture<int> answer = request.second;
    co_await answer;
}

QCoro::Task<> QmlDialogs::showUnsupportedLinkDialog(QString message) {
    const std::pair<int, QFuture<int>> request = newRequest();
    emit unsupportedLinkDialogRequested(request.first, message);
    QFuture<int> answer = request.second;
    co_await answer;
}

QCoro::Task<bool> QmlDialogs::confirmScanAllDrives() {
    const std::pair<int, QFuture<int>> request = newRequest();
    emit scanAllDrivesDialogRequested(request.first);
    QFuture<int> answer = request.second;
    const int value = co_await answer;
    co_return value == 1;
}

void QmlDialogs::answer(int requestId, int value) {
    // Taking the entry out before answering means a second answer for the same id finds nothing.
    // The local pointer keeps the promise alive until it is finished.
    const std::shared_ptr<QPromise<int>> promise = _waiting.take(requestId);
    if (!promise)
        return;
    // The result has to be added before finish(): a finished promise accepts no more results, and
    // the waiting task reads its value once the future is finished.
    promise->addResult(value);
    promise->finish();
}

std::pair<int, QFuture<QString>> QmlDialogs::newTextRequest() {
    const int id = _nextId++;
    auto promise = std::make_shared<QPromise<QString>>();
    promise->start();
    _waitingTexts.insert(id, promise);
    return {id, promise->future()};
}

QCoro::Task<FilePick> QmlDialogs::chooseSubtitleFile(QString folder) {
    using namespace std::chrono_literals;
    // Built before the wait: g++ 12 cannot keep a braced list across co_await.
    const QList<FileFilter> filters{
        {tr("Subtitle files"),
         {QStringLiteral("*.srt"), QStringLiteral("*.vtt"), QStringLiteral("*.ass"), QStringLiteral("*.ssa"),
          QStringLiteral("*.sub"), QStringLiteral("*.sbv")}},
        {tr("All files"), {QStringLiteral("*")}}};
    PortalFileChooser portal;
    const PortalPick pick = co_await portal.openFile(tr("Select Subtitle File"), filters, folder, 600s);
    // Only Unavailable leaves the switch. The other outcomes return here, so a second dialog does
    // not open after the user cancelled in the portal or the portal failed.
    switch (pick.outcome) {
    case PortalPick::Outcome::Unavailable:
        break; // the window's own dialog below
    case PortalPick::Outcome::Chosen:
        co_return FilePick{.outcome = FilePick::Outcome::Chosen, .path = pick.path};
    case PortalPick::Outcome::Cancelled:
        co_return FilePick{};
    case PortalPick::Outcome::TimedOut:
        co_return FilePick{.outcome = FilePick::Outcome::TimedOut};
    case PortalPick::Outcome::Failed:
        co_return FilePick{.outcome = FilePick::Outcome::Failed, .error = pick.error};
    }
    const std::pair<int, QFuture<QString>> request = newTextRequest();
    emit subtitleFileRequested(request.first, QUrl::fromLocalFile(folder));
    QFuture<QString> answer = request.second;
    const QString url = co_await answer;
    // An empty answer gives the same default FilePick as a cancelled portal pick, so callers see
    // one kind of cancel.
    if (url.isEmpty())
        co_return FilePick{};
    co_return FilePick{.outcome = FilePick::Outcome::Chosen, .path = QUrl(url).toLocalFile()};
}

QCoro::Task<std::optional<QString>> QmlDialogs::showOnlineSubtitleSearchDialog(QString query) {
    const std::pair<int, QFuture<QString>> request = newTextRequest();
    emit onlineSubtitleSearchRequested(request.first, query);
    QFuture<QString> answer = request.second;
    const QString path = co_await answer;
    // This answer is already a path, so unlike the subtitle file's URL it needs no conversion.
    co_return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

// Works as answer() does, but searches only the text requests: an id handed out by newRequest()
// finds nothing here.
void QmlDialogs::answerText(int requestId, const QString& text) {
    const std::shared_ptr<QPromise<QString>> promise = _waitingTexts.take(requestId);
    if (!promise)
        return;
    promise->addResult(text);
    promise->finish();
}
