import QtQuick
import Corvanel

// Opens the dialogs that QmlDialogs announces; each is made on its first use.
Item {
    id: host

    // The playlists the add-to-playlist dialog adds to.
    property PlaylistPlayback playlists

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
        id: addToPlaylist
        active: false
        sourceComponent: AddToPlaylistDialog { playlists: host.playlists }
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
        function onAddToPlaylistDialogRequested(requestId, videos, bulk) {
            addToPlaylist.active = true
            const dialog = addToPlaylist.item as AddToPlaylistDialog
            dialog.ask(requestId, videos, bulk)
        }
    }
}
