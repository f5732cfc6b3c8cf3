import QtQuick
import Corvanel

// Opens the dialogs that QmlDialogs announces; each is made on its first use.
Item {
    Loader {
        id: resume
        active: false
        sourceComponent: ResumeDialog {}
    }
    Loader {
        id: shortcuts
        active: false
        sourceComponent: KeyboardShortcutsDialog {}
    }

    Connections {
        target: QmlDialogs
        function onResumeDialogRequested(requestId, text, showCancel) {
            resume.active = true
            const dialog = resume.item as ResumeDialog
            dialog.ask(requestId, text, showCancel)
        }
        function onKeyboardShortcutsDialogRequested(requestId) {
            shortcuts.active = true
            const dialog = shortcuts.item as KeyboardShortcutsDialog
            dialog.ask(requestId)
        }
    }
}
