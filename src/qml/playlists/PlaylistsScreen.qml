import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import Corvanel

// The playlists section: two tabs of playlist cards, the link box that imports a
// YouTube playlist, making local playlists, and the opened playlist's detail view.
DesktopShell {
    id: screen

    required property VideoPlayerAppState appState

    objectName: "playlistsScreen"
    selectedIndex: 4
    refreshable: state.openedPlaylistId < 0
    onRefresh: state.reload()

    PlaylistsScreenState {
        id: state
        playlists: screen.appState.playlists
        dialogs: QmlDialogs
        onShowAppSnackBar: text => AppSnackBar.showAppSnackBar(text)
        onFolderPickerRequested: folderPicker.open()
    }

    Loader {
        anchors.fill: parent
        active: state.openedPlaylistId >= 0
        sourceComponent: PlaylistDetailView {
            playlistId: state.openedPlaylistId
            appState: screen.appState
            onBack: state.closePlaylist()
            onChanged: state.reload()
        }
    }

    Flickable {
        id: page
        anchors.fill: parent
        visible: state.openedPlaylistId < 0
        contentHeight: column.implicitHeight + 56
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            x: 32
            y: 28
            width: page.width - 64
            spacing: 20

            SectionHeader {
                width: parent.width
                title: "Playlists"
                subtitle: "Import YouTube playlists or build your own"
            }

            Row {
                spacing: 12
                PlaylistTab {
                    objectName: "youtubeTab"
                    label: "YouTube Playlists"
                    iconName: "smart_display"
                    selected: state.section === PlaylistsScreenState.Youtube
                    onClicked: state.switchSection(PlaylistsScreenState.Youtube)
                }
                PlaylistTab {
                    objectName: "localTab"
                    label: "Local Playlists"
                    iconName: "folder"
                    selected: state.section === PlaylistsScreenState.Local
                    onClicked: state.switchSection(PlaylistsScreenState.Local)
                }
            }

            ErrorBanner {
                width: parent.width
                visible: state.error.length > 0
                text: state.error
            }

            Column {
                id: tab
                width: parent.width
                spacing: 20
                opacity: 0
                // Each change of tab fades the new one in.
                Connections {
                    target: state
                    function onSectionChanged() { fade.restart() }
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
                    visible: state.section === PlaylistsScreenState.Youtube
                    url: state.url
                    importing: state.importing
                    onUrlEdited: text => state.url = text
                    onSubmitted: state.startImport()
                }

                Row {
                    visible: state.section === PlaylistsScreenState.Local
                    spacing: 12
                    FilledButton {
                        objectName: "createPlaylistButton"
                        text: "Create Playlist"
                        iconName: "add"
                        onClicked: namePrompt.ask()
                    }
                    Button {
                        objectName: "addFolderButton"
                        text: "Add Folder to Playlist"
                        icon.name: ""
                        enabled: !state.addingFolder
                        font.capitalization: Font.MixedCase
                        contentItem: Row {
                            spacing: 8
                            Icon {
                                visible: !state.addingFolder
                                name: "create_new_folder"
                                size: 18
                                color: Theme.colors.accent
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            BusyIndicator {
                                visible: state.addingFolder
                                running: visible
                                width: 18
                                height: 18
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            Text {
                                text: "Add Folder to Playlist"
                                color: Theme.colors.accent
                                font.pixelSize: 14
                                font.weight: Font.DemiBold
                                anchors.verticalCenter: parent.verticalCenter
                            }
                        }
                        background: Rectangle {
                            implicitHeight: 40
                            radius: 20
                            color: "transparent"
                            border.width: 1
                            border.color: Theme.colors.outline
                        }
                        onClicked: state.addFolderToPlaylist()
                    }
                }

                PlaylistGrid {
                    width: parent.width
                    objectName: state.section === PlaylistsScreenState.Youtube ? "youtubeGrid" : "localGrid"
                    model: state.section === PlaylistsScreenState.Youtube ? state.youtubePlaylists : state.localPlaylists
                    loading: state.loading
                    thumbnailService: screen.appState.thumbnailService
                    emptyTitle: state.section === PlaylistsScreenState.Youtube ? "No YouTube playlists yet" : "No local playlists yet"
                    emptyMessage: state.section === PlaylistsScreenState.Youtube
                                  ? "Paste a playlist URL above to import one."
                                  : "Create one above, then use \"Add to Playlist\" on any local video."
                    emptyIcon: state.section === PlaylistsScreenState.Youtube ? "playlist_play" : "library_add"
                    onOpened: id => state.openPlaylist(id)
                    onDeleteRequested: id => deleteDialog.ask(id)
                }
            }
        }
    }

    ImportProgressDialog {
        visible: state.importing
        count: state.importCount
    }

    NamePromptDialog {
        id: namePrompt
        onNamed: name => state.createPlaylistNamed(name)
    }

    ConfirmDeleteDialog {
        id: deleteDialog
        onConfirmed: id => state.removePlaylist(id)
    }

    FolderDialog {
        id: folderPicker
        title: "Select a folder to add to a playlist"
        onAccepted: state.folderChosen(selectedFolder)
        onRejected: state.folderChosen(Qt.url(""))
    }
}
