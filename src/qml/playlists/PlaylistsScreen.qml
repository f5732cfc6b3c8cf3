pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import Corvanel
import Corvanel.Components

// The playlists section: two tabs of playlist cards, the link box that imports a
// YouTube playlist, making local playlists, and the opened playlist's detail view.
DesktopShell {
    id: screen

    required property VideoPlayerAppState appState
    // The opened playlist, -1 while none is.
    readonly property double openedPlaylistId: screenState.openedPlaylistId

    objectName: "playlistsScreen"
    selectedIndex: AppNavigation.Playlists
    refreshable: screen.openedPlaylistId < 0
    onRefresh: screenState.reload()

    PlaylistsScreenState {
        id: screenState
        playlists: screen.appState.playlists
        dialogs: QmlDialogs
        onShowAppSnackBar: text => AppSnackBar.showAppSnackBar(text)
        onFolderPickerRequested: folderPicker.open()
    }

    // The opened playlist's view, made anew for each playlist opened.
    Repeater {
        model: screen.openedPlaylistId >= 0 ? [screen.openedPlaylistId] : []
        delegate: PlaylistDetailView {
            required property double modelData
            anchors.fill: parent
            playlistId: modelData
            appState: screen.appState
            onBack: screenState.closePlaylist()
            onChanged: screenState.reload()
        }
    }

    Flickable {
        id: page
        anchors.fill: parent
        visible: screen.openedPlaylistId < 0
        contentHeight: column.implicitHeight + 56
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            x: 32
            y: 28
            width: page.width - 64
            spacing: Theme.spacing.xl

            SectionHeader {
                width: parent.width
                title: qsTr("Playlists")
                subtitle: qsTr("Import YouTube playlists or build your own")
            }

            Row {
                spacing: Theme.spacing.m
                PlaylistTab {
                    objectName: "youtubeTab"
                    label: qsTr("YouTube Playlists")
                    iconName: "smart_display"
                    selected: screenState.sections.shown === PlaylistsScreenState.Youtube
                    onClicked: screenState.sections.switchTo(PlaylistsScreenState.Youtube)
                }
                PlaylistTab {
                    objectName: "localTab"
                    label: qsTr("Local Playlists")
                    iconName: "folder"
                    selected: screenState.sections.shown === PlaylistsScreenState.Local
                    onClicked: screenState.sections.switchTo(PlaylistsScreenState.Local)
                }
            }

            ErrorBanner {
                width: parent.width
                visible: screenState.error.length > 0
                text: screenState.error
            }

            Column {
                id: tab

                width: parent.width
                spacing: Theme.spacing.xl
                // The shown tab fades out before the other one fades in, as on Home
                // (from 0 on the first show too).
                Connections {
                    target: screenState.sections
                    function onFadeOutRequested() { fadeOut.start() }
                    function onFadeInRequested() { fade.restart() }
                }
                NumberAnimation {
                    id: fadeOut
                    target: tab
                    property: "opacity"
                    to: 0
                    duration: 220
                    onFinished: screenState.sections.finish()
                }
                NumberAnimation on opacity {
                    id: fade
                    from: 0
                    to: 1
                    duration: 220
                    easing.type: Easing.OutCubic
                }

                UrlInputBar {
                    width: parent.width
                    visible: screenState.sections.shown === PlaylistsScreenState.Youtube
                    url: screenState.url
                    importing: screenState.importing
                    onUrlEdited: text => screenState.url = text
                    onSubmitted: screenState.startImport()
                }

                Row {
                    visible: screenState.sections.shown === PlaylistsScreenState.Local
                    spacing: Theme.spacing.m
                    FilledButton {
                        objectName: "createPlaylistButton"
                        text: qsTr("Create Playlist")
                        iconName: "add"
                        onClicked: namePrompt.ask()
                    }
                    OutlinedButton {
                        objectName: "addFolderButton"
                        text: qsTr("Add Folder to Playlist")
                        iconName: "create_new_folder"
                        busy: screenState.addingFolder
                        enabled: !screenState.addingFolder
                        onClicked: screenState.addFolderToPlaylist()
                    }
                }

                PlaylistGrid {
                    width: parent.width
                    objectName: screenState.sections.shown === PlaylistsScreenState.Youtube ? "youtubeGrid" : "localGrid"
                    model: screenState.sections.shown === PlaylistsScreenState.Youtube ? screenState.youtubePlaylists : screenState.localPlaylists
                    loading: screenState.loading
                    thumbnailService: screen.appState.thumbnailService
                    emptyTitle: screenState.sections.shown === PlaylistsScreenState.Youtube ? qsTr("No YouTube playlists yet") : qsTr("No local playlists yet")
                    emptyMessage: screenState.sections.shown === PlaylistsScreenState.Youtube
                                  ? qsTr("Paste a playlist URL above to import one.")
                                  : qsTr("Create one above, then use \"Add to Playlist\" on any local video.")
                    emptyIcon: screenState.sections.shown === PlaylistsScreenState.Youtube ? "playlist_play" : "library_add"
                    onOpened: id => screenState.openPlaylist(id)
                    onDeleteRequested: id => deleteDialog.ask(id)
                }
            }
        }
    }

    ImportProgressDialog {
        visible: screenState.importing
        count: screenState.importCount
    }

    NamePromptDialog {
        id: namePrompt
        onNamed: name => screenState.createPlaylistNamed(name)
    }

    ConfirmDeleteDialog {
        id: deleteDialog
        onConfirmed: id => screenState.removePlaylist(id)
    }

    FolderDialog {
        id: folderPicker
        title: qsTr("Select a folder to add to a playlist")
        onAccepted: screenState.folderChosen(selectedFolder)
        onRejected: screenState.folderChosen(Qt.url(""))
    }
}
