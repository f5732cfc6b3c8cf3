import QtQuick
import QtQuick.Layouts
import Corvanel
import Corvanel.Components

// The full-window player: a scrolling page of the video area and, below it, the
// information and actions cards, with the queue's sidebar at the right while a
// playlist plays. In full screen the window shows only the video area, on black.
DesktopShell {
    id: screen

    required property VideoPlayerAppState appState
    // The player screen shows only once the one session exists.
    readonly property PlaybackSession session: appState.playback.session
    readonly property PlayerActions actions: appState.actions
    readonly property bool fullscreen: actions.fullscreen

    objectName: "playerScreen"
    selectedIndex: AppNavigation.Player
    frameShown: !screen.fullscreen

    PlayerScreenState {
        id: player

        session: screen.session
        dialogs: QmlDialogs
        onShowAppSnackBar: text => AppSnackBar.showAppSnackBar(text)
    }
    // The page sets the window's state on a change only: a window maximised stays so.
    Connections {
        target: screen.actions
        function onFullscreenChanged() {
            screen.Window.window.visibility = screen.fullscreen ? Window.FullScreen : Window.Windowed
        }
    }

    // The player's keys go to the root's action table before any focused control.
    focus: true
    Component.onCompleted: {
        if (screen.fullscreen)
            screen.Window.window.visibility = Window.FullScreen
        forceActiveFocus()
    }
    // Leaving the player in full screen gives the window back its frame.
    Component.onDestruction: if (screen.fullscreen) {
        screen.actions.fullscreen = false
        screen.Window.window.visibility = Window.Windowed
    }

    PlayerPanelsState {
        id: panelsState
        video: screen.appState.playback.currentVideo
        durationLabel: player.durationLabel
        favorite: screen.appState.playback.isCurrentFavorite
        watchLater: screen.appState.playback.isCurrentWatchLater
        dialogs: QmlDialogs
        playlistTitle: screen.appState.playlists.title
        queueIndex: screen.appState.playback.queueIndex
        queueCount: screen.appState.playlists.queue.count
        onToggleFavoriteRequested: screen.appState.playback.toggleFavoriteCurrent()
        onToggleWatchLaterRequested: screen.appState.playback.toggleWatchLaterCurrent()
        onShowAppSnackBar: text => AppSnackBar.showAppSnackBar(text)
    }

    PlaylistSidebar {
        id: sidebar
        anchors.right: parent.right
        width: 320
        height: parent.height
        visible: screen.appState.playlists.hasActivePlaylist && !screen.fullscreen
        panels: panelsState
        queue: screen.appState.playlists.queue
        currentIndex: screen.appState.playback.queueIndex
        loading: screen.appState.playlists.loading
        refreshable: screen.appState.playlists.refreshable
        onEntryPressed: index => screen.appState.playback.playQueueIndex(index)
        onRefresh: screen.appState.playlists.refreshActivePlaylist()
    }

    Flickable {
        id: page
        anchors.fill: parent
        anchors.rightMargin: sidebar.visible ? sidebar.width : 0
        contentHeight: column.implicitHeight + 64
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        // Under the full-screen video: out of the pointer's and the keyboard's way.
        visible: !screen.fullscreen

        ColumnLayout {
            id: column
            x: 32
            y: 32
            width: page.width - 64
            spacing: Theme.spacing.xxl

            RowLayout {
                id: pageHeader
                objectName: "playerPageHeader"
                Layout.fillWidth: true
                spacing: Theme.spacing.m
                BackButton {
                    objectName: "playerPageBackButton"
                    tip: qsTr("Back to Home")
                    onClicked: screen.appState.playback.exitPlayer()
                }
                Text {
                    objectName: "playerPageTitle"
                    Layout.fillWidth: true
                    text: screen.session.title
                    color: Theme.colors.onSurface
                    font.pixelSize: Theme.type.headlineLarge
                    font.weight: Theme.weight.strong
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }

            Item {
                id: videoSlot
                Layout.fillWidth: true
                // The header and the whole picture fit the page's first screen.
                Layout.preferredHeight: Math.min(width * 9 / 16, page.height - 64 - pageHeader.height - column.spacing)
            }

            GridLayout {
                objectName: "playerPanels"
                Layout.fillWidth: true
                columns: width > 900 ? 2 : 1
                columnSpacing: Theme.spacing.xl
                rowSpacing: Theme.spacing.xl
                VideoInfoPanel {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 2
                    Layout.alignment: Qt.AlignTop
                    panels: panelsState
                }
                ActionsPanel {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignTop
                    panels: panelsState
                    onMinimize: screen.appState.navigation.minimizePlayer()
                    onScreenshot: screen.appState.actions.trigger(PlayerActions.Screenshot)
                }
            }
        }
    }

    // Full screen: black over everything, the video area alone on it.
    Rectangle {
        id: fullscreenCover
        parent: screen
        anchors.fill: parent
        z: 10
        visible: screen.fullscreen
        color: "black"
    }

    VideoArea {
        parent: screen.fullscreen ? fullscreenCover : videoSlot
        anchors.fill: parent
        player: player
        session: screen.session
        playback: screen.appState.playback
        actions: screen.actions
        onExitRequested: screen.appState.playback.exitPlayer()
        onNextRequested: screen.appState.playback.playNext()
        onPreviousRequested: screen.appState.playback.playPrevious()
        // The video plays on in the floating view.
        pictureInPictureAvailable: true
        onPictureInPictureRequested: screen.appState.navigation.minimizePlayer()

        // A short note of the last volume, speed or seek key, over the picture.
        Rectangle {
            objectName: "playerKeyNote"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            anchors.topMargin: 64
            z: 5
            visible: screen.appState.actions.note.length > 0
            width: noteText.implicitWidth + 28
            height: noteText.implicitHeight + 14
            radius: Theme.radius.m
            color: Qt.rgba(0, 0, 0, 0.6)

            Text {
                id: noteText
                objectName: "playerKeyNoteText"
                anchors.centerIn: parent
                text: screen.appState.actions.note
                color: "white"
                font.pixelSize: Theme.type.title
                font.weight: Theme.weight.emphasis
            }
        }
    }

    // Files, folders and links dropped on the player play as the command line's.
    DropArea {
        objectName: "playerDropArea"
        parent: screen
        anchors.fill: parent
        z: 20
        onDropped: drop => {
            if (!drop.hasUrls)
                return
            screen.appState.openDropped(drop.urls)
            drop.accept(Qt.CopyAction)
        }
    }
}
