#include "screens/qml_dialogs.h"

#include <QCoroSignal>
#include <tuple>

QmlDialogs* QmlDialogs::instance() {
    static QmlDialogs* dialogs = new QmlDialogs();
    return dialogs;
}

QmlDialogs* QmlDialogs::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

QCoro::Task<int> QmlDialogs::awaitAnswer(int requestId) {
    for (;;) {
        const std::tuple<int, int> reply = co_await qCoro(this, &QmlDialogs::answered);
        if (std::get<0>(reply) == requestId)
            co_return std::get<1>(reply);
    }
}

QCoro::Task<std::optional<bool>> QmlDialogs::showResumeDialog(QString text, bool showCancel) {
    const int id = m_nextId++;
    // Listen before announcing: the host may answer synchronously.
    auto answer = awaitAnswer(id);
    emit resumeDialogRequested(id, text, showCancel);
    const int value = co_await std::move(answer);
    if (value == Dismissed)
        co_return std::nullopt;
    co_return value == Resume;
}

QCoro::Task<> QmlDialogs::showKeyboardShortcutsDialog() {
    const int id = m_nextId++;
    auto answer = awaitAnswer(id);
    emit keyboardShortcutsDialogRequested(id);
    co_await std::move(answer);
}

void QmlDialogs::answer(int requestId, int value) {
    emit answered(requestId, value);
}
