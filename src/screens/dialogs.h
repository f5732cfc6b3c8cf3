#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

// The dialogs that state classes ask for. The window implements them with QML
// (QmlDialogs); tests answer them from a script.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // true = resume, false = start over, none = cancelled or dismissed.
    virtual QCoro::Task<std::optional<bool>> showResumeDialog(QString text, bool showCancel = false) = 0;
    virtual QCoro::Task<> showKeyboardShortcutsDialog() = 0;
};
