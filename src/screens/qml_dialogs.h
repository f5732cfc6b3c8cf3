#pragma once

#include "screens/dialogs.h"

#include <QObject>
#include <QQmlEngine>

// Dialogs shown by the window: each request is announced with an id, the QML
// dialog host opens the dialog and reports the answer under that id.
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

    // Called by the dialog host when a dialog closes.
    Q_INVOKABLE void answer(int requestId, int answer);

signals:
    void resumeDialogRequested(int requestId, const QString& text, bool showCancel);
    void keyboardShortcutsDialogRequested(int requestId);
    void answered(int requestId, int answer);

private:
    QmlDialogs() = default;
    QCoro::Task<int> awaitAnswer(int requestId);

    int m_nextId = 1;
};
