#pragma once

#include "screens/dialogs.h"

#include <QFuture>
#include <QHash>
#include <QObject>
#include <QPromise>
#include <QQmlEngine>
#include <QUrl>
#include <memory>

// Dialogs shown by the window: each request is announced with an id, the QML
// dialog host opens the dialog and reports the answer under that id. Each request
// waits for its own answer only; an answer for an id that is not waiting (already
// answered, or never asked) is ignored.
class QmlDialogs : public QObject, public Dialogs {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum ResumeAnswer { Dismissed = -1, StartOver = 0, Resume = 1 };
    Q_ENUM(ResumeAnswer)

    static QmlDialogs* instance();
    static QmlDialogs* create(QQmlEngine*, QJSEngine*);

    QCoro::Task<std::optional<bool>> showResumeDialog(QString text, bool showCancel = false) override;
    QCoro::Task<> showKeyboardShortcutsDialog() override;
    QCoro::Task<> showAddToPlaylistDialog(PlaylistAddition video) override;
    QCoro::Task<> showBulkAddToPlaylistDialog(QList<PlaylistAddition> videos) override;
    // The desktop portal's file chooser where one answers, else the window's dialog.
    QCoro::Task<FilePick> chooseSubtitleFile(QString folder) override;
    QCoro::Task<std::optional<QString>> showOnlineSubtitleSearchDialog(QString query) override;
    QCoro::Task<> showUnsupportedLinkDialog(QString message) override;
    // Answered with 1 for "Scan All Drives", anything else for no.
    QCoro::Task<bool> confirmScanAllDrives() override;

    // Called by the dialog host with a request's answer.
    Q_INVOKABLE void answer(int requestId, int answer);
    // Called by the dialog host with a request's text answer; empty for none.
    Q_INVOKABLE void answerText(int requestId, const QString& text);

signals:
    void resumeDialogRequested(int requestId, const QString& text, bool showCancel);
    void keyboardShortcutsDialogRequested(int requestId);
    void addToPlaylistDialogRequested(int requestId, const PlaylistAdditionRequest& request);
    // Answered with answerText: a file URL, or empty when cancelled. The dialog
    // opens in `folder`.
    void subtitleFileRequested(int requestId, const QUrl& folder);
    // Answered with answerText: the downloaded file's path, or empty.
    void onlineSubtitleSearchRequested(int requestId, const QString& query);
    void unsupportedLinkDialogRequested(int requestId, const QString& message);
    void scanAllDrivesDialogRequested(int requestId);

private:
    QmlDialogs() = default;
    // A new request id with the future of its answer.
    std::pair<int, QFuture<int>> newRequest();
    QCoro::Task<> askAddToPlaylist(QList<PlaylistAddition> videos, bool bulk);
    std::pair<int, QFuture<QString>> newTextRequest();

    int _nextId = 1;
    QHash<int, std::shared_ptr<QPromise<int>>> _waiting;
    QHash<int, std::shared_ptr<QPromise<QString>>> _waitingTexts;
};
