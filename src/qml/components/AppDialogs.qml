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
    Loader {
        id: unsupportedLink
        active: false
        sourceComponent: UnsupportedLinkDialog {}
    }
    Loader {
        id: scanAllDrives
        active: false
        sourceComponent: ScanAllDrivesDialog {}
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
        function onUnsupportedLinkDialogRequested(requestId, message) {
            unsupportedLink.active = true
            const dialog = unsupportedLink.item as UnsupportedLinkDialog
            dialog.ask(requestId, message)
        }
        function onScanAllDrivesDialogRequested(requestId) {
            scanAllDrives.active = true
            const dialog = scanAllDrives.item as ScanAllDrivesDialog
            dialog.ask(requestId)
        }
    }
}
