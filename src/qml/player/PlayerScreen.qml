import QtQuick
import QtQuick.Layouts
import Corvanel

// The full-window player: the video area under the header. In full screen the
// window shows only the video area, on black.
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
        onFullscreenChanged: screen.Window.window.visibility = player.fullscreen ? Window.FullScreen : Window.Windowed
    }

    // The keyboard of the player screen; what it leaves goes on to the root.
    focus: true
    Component.onCompleted: forceActiveFocus()
    Keys.onPressed: event => {
        const focused = screen.Window.activeFocusItem
        const typing = focused !== null && focused.hasOwnProperty("cursorPosition")
        event.accepted = player.handleKey(event.key, event.modifiers, event.text, event.isAutoRepeat, typing)
    }
    // Leaving the player in full screen gives the window back its frame.
    Component.onDestruction: if (player.fullscreen) screen.Window.window.visibility = Window.Windowed

    Item {
        id: videoSlot
        anchors.fill: parent
        anchors.margins: 24
    }

    // Full screen: black over everything, the video area alone on it.
    Rectangle {
        id: fullscreenCover
        parent: screen
        anchors.fill: parent
        z: 10
        visible: player.fullscreen
        color: "black"
    }

    VideoArea {
        parent: player.fullscreen ? fullscreenCover : videoSlot
        anchors.fill: parent
        player: player
        onExitRequested: screen.appState.playback.exitPlayer()
        onNextRequested: screen.appState.playback.playNext()
        onPreviousRequested: screen.appState.playback.playPrevious()
    }
}
