import QtQuick
import Corvanel

// Opens the dialogs that QmlDialogs announces.
Item {
    ResumeDialog { id: resume }
    KeyboardShortcutsDialog { id: shortcuts }

    Connections {
        target: QmlDialogs
        function onResumeDialogRequested(requestId, text, showCancel) {
            resume.requestId = requestId
            resume.message = text
            resume.showCancel = showCancel
            resume.open()
        }
        function onKeyboardShortcutsDialogRequested(requestId) {
            shortcuts.requestId = requestId
            shortcuts.open()
        }
    }
}
