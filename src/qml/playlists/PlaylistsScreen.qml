pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import Corvanel

// The playlists section: two tabs of playlist cards, the link box that imports a
// YouTube playlist, making local playlists, and the opened playlist's detail view.
DesktopShell {
    id: screen

    required property VideoPlayerAppState appState
    // The opened playlist, -1 while none is. The linter has no type for 64-bit
    // integers, so the value is taken over unchecked.
    // qmllint disable type
    readonly property int openedPlaylistId: screenState.openedPlaylistId
    // qmllint enable type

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
            required property int modelData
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
                    selected: screenState.section === PlaylistsScreenState.Youtube
                    onClicked: tab.switchTo(PlaylistsScreenState.Youtube)
                }
                PlaylistTab {
                    objectName: "localTab"
                    label: qsTr("Local Playlists")
                    iconName: "folder"
                    selected: screenState.section === PlaylistsScreenState.Local
                    onClicked: tab.switchTo(PlaylistsScreenState.Local)
                }
            }

            ErrorBanner {
                width: parent.width
                visible: screenState.error.length > 0
                text: screenState.error
            }

            Column {
                id: tab

                property int nextSection

                // The shown tab fades out before the other one fades in, as on Home.
                function switchTo(section) {
                    if (section === screenState.section && !fadeOut.running)
                        return
                    nextSection = section
                    if (!fadeOut.running)
                        fadeOut.start()
                }

                width: parent.width
                spacing: Theme.spacing.xl
                SequentialAnimation {
                    id: fadeOut
                    NumberAnimation { target: tab; property: "opacity"; to: 0; duration: 220 }
                    ScriptAction { script: screenState.switchSection(tab.nextSection) }
                }
                // Each change of tab fades the new one in (from 0 on the first show too).
                Connections {
                    target: screenState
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
                    visible: screenState.section === PlaylistsScreenState.Youtube
                    url: screenState.url
                    importing: screenState.importing
                    onUrlEdited: text => screenState.url = text
                    onSubmitted: screenState.startImport()
                }

                Row {
                    visible: screenState.section === PlaylistsScreenState.Local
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
                    objectName: screenState.section === PlaylistsScreenState.Youtube ? "youtubeGrid" : "localGrid"
                    model: screenState.section === PlaylistsScreenState.Youtube ? screenState.youtubePlaylists : screenState.localPlaylists
                    loading: screenState.loading
                    thumbnailService: screen.appState.thumbnailService
                    emptyTitle: screenState.section === PlaylistsScreenState.Youtube ? qsTr("No YouTube playlists yet") : qsTr("No local playlists yet")
                    emptyMessage: screenState.section === PlaylistsScreenState.Youtube
                                  ? qsTr("Paste a playlist URL above to import one.")
                                  : qsTr("Create one above, then use \"Add to Playlist\" on any local video.")
                    emptyIcon: screenState.section === PlaylistsScreenState.Youtube ? "playlist_play" : "library_add"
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
