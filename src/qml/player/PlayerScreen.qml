import QtQuick
import QtQuick.Layouts
import Corvanel

// The full-window player: a header with the way back, the video, and over it the
// loading view, the error view or a plain control row.
DesktopShell {
    id: screen

    required property VideoPlayerAppState appState

    objectName: "playerScreen"
    selectedIndex: 6

    PlayerScreenState {
        id: player

        engine: screen.appState.playback.player
        // The resolver is a plain C++ service that QML only hands through, so the
        // views have no type to check it against.
        // qmllint disable type
        resolver: screen.appState.resolver
        // qmllint enable type
        store: screen.appState.store
        dialogs: QmlDialogs
        video: screen.appState.playback.currentVideo
        resumeSeconds: screen.appState.playback.resumeSeconds
        prefs: screen.appState.playback.currentPrefs
        settings: screen.appState.playbackSettings
        hasNext: screen.appState.playback.hasNext
        hasPrevious: screen.appState.playback.hasPrevious
        onProgressReported: (positionSeconds, durationSeconds) =>
            screen.appState.playback.onPlaybackProgress(positionSeconds, durationSeconds)
        onSettingsChangeRequested: settings => screen.appState.changeSettings(settings)
        onShowAppSnackBar: text => AppSnackBar.showAppSnackBar(text)
    }

    PlayerPanelsState {
        id: panelsState
        video: screen.appState.playback.currentVideo
        durationLabel: ScreenShared.formatClock(player.duration)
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
        visible: screen.appState.playlists.hasActivePlaylist
        panels: panelsState
        queue: screen.appState.playlists.queue
        currentIndex: screen.appState.playback.queueIndex
        loading: screen.appState.playlists.loading
        refreshable: screen.appState.playlists.refreshable
        onEntryPressed: index => screen.appState.playback.playQueueIndex(index)
        onRefresh: screen.appState.playlists.refreshActivePlaylist()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.rightMargin: sidebar.visible ? sidebar.width : 0
        spacing: 0

        PlayerHeader {
            Layout.fillWidth: true
            title: player.title
            onBack: screen.appState.playback.exitPlayer()
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            color: "black"

            MpvVideoItem {
                objectName: "playerVideo"
                anchors.fill: parent
                engine: player.engine
            }

            PlayerLoadingView {
                anchors.fill: parent
                visible: player.loading && player.errorText.length === 0
                resolvingText: player.resolvingText
            }

            PlayerErrorView {
                anchors.fill: parent
                visible: player.errorText.length > 0
                headline: player.errorHeadline
                message: player.errorMessage
                technical: player.errorTechnical
                onRetry: player.retryLoad()
            }

            PlayerControlRow {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                visible: player.errorText.length === 0
                playing: player.playing
                position: player.position
                duration: player.duration
                hasNext: player.hasNext
                hasPrevious: player.hasPrevious
                onTogglePlay: player.togglePlay()
                onSeek: seconds => player.seekTo(seconds)
                onNext: screen.appState.playback.playNext()
                onPrevious: screen.appState.playback.playPrevious()
            }
        }

        GridLayout {
            objectName: "playerPanels"
            Layout.fillWidth: true
            Layout.margins: 20
            columns: width > 900 ? 2 : 1
            columnSpacing: 20
            rowSpacing: 20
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
                onMinimize: screen.navigate(screen.appState.lastSection)
            }
        }
    }
}
