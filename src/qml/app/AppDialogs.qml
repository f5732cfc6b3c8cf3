import QtQuick
import Corvanel
import Corvanel.Components
import Corvanel.Playlists

// Opens the dialogs that QmlDialogs announces; each is made on its first use.
Item {
    id: host

    // For the online subtitle search.
    property OnlineSubtitles subtitles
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
        id: unsupportedLink
        active: false
        sourceComponent: UnsupportedLinkDialog {}
    }
    Loader {
        id: scanAllDrives
        active: false
        sourceComponent: ScanAllDrivesDialog {}
    }

    Loader {
        id: subtitleFile
        active: false
        sourceComponent: SubtitleFileDialog {}
    }
    Loader {
        id: subtitleSearch
        active: false
        sourceComponent: OnlineSubtitleSearchDialog {}
    }
    Loader {
        id: addToPlaylist
        active: false
        sourceComponent: AddToPlaylistDialog {}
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
        function onSubtitleFileRequested(requestId, folder) {
            subtitleFile.active = true
            const dialog = subtitleFile.item as SubtitleFileDialog
            dialog.ask(requestId, folder)
        }
        function onOnlineSubtitleSearchRequested(requestId, query) {
            subtitleSearch.active = true
            const dialog = subtitleSearch.item as OnlineSubtitleSearchDialog
            dialog.subtitles = host.subtitles
            dialog.ask(requestId, query)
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
        function onAddToPlaylistDialogRequested(requestId: int, request: playlistAdditionRequest) {
            addToPlaylist.active = true
            const dialog = addToPlaylist.item as AddToPlaylistDialog
            dialog.playlists = host.playlists
            dialog.ask(requestId, request)
        }
    }
}
