#include "screens/qml_dialogs.h"

#include <QCoroFuture>

QmlDialogs* QmlDialogs::instance() {
    static QmlDialogs* dialogs = new QmlDialogs();
    return dialogs;
}

QmlDialogs* QmlDialogs::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

std::pair<int, QFuture<int>> QmlDialogs::newRequest() {
    const int id = m_nextId++;
    auto promise = std::make_shared<QPromise<int>>();
    promise->start();
    m_waiting.insert(id, promise);
    return {id, promise->future()};
}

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

QCoro::Task<> QmlDialogs::askAddToPlaylist(QList<PlaylistAddition> videos, bool bulk) {
    if (videos.isEmpty())
        co_return;
    QVariantList list;
    for (const PlaylistAddition& video : videos)
        list.append(QVariantMap{{QStringLiteral("sourceKey"), video.sourceKey},
                                {QStringLiteral("thumbnail"), video.thumbnail},
                                {QStringLiteral("title"), video.title}});
    const std::pair<int, QFuture<int>> request = newRequest();
    emit addToPlaylistDialogRequested(request.first, list, bulk);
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
    const std::shared_ptr<QPromise<int>> promise = m_waiting.take(requestId);
    if (!promise)
        return;
    promise->addResult(value);
    promise->finish();
}
