import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvanel
import Corvanel.Components

// The video with everything over it, bottom to top: black, the picture with its
// brightness, a cover until the first frame, the loading and error views, the play
// symbol, and the overlay of the top bar and the controls, which fades while the
// video plays. A 16:9 box with rounded corners, filling its place in full screen.
Item {
    id: area

    required property PlayerScreenState player
    required property PlaybackSession session
    // The queue, for its neighbours, loop and shuffle.
    required property PlaybackOrchestrator playback
    // The root's action table, which holds full screen.
    required property PlayerActions actions
    readonly property PlayerLoader loader: session.loader
    readonly property PlaybackTuning tuning: session.tuning
    // Whoever places the area handles pictureInPictureRequested.
    property bool pictureInPictureAvailable

    signal exitRequested
    signal pictureInPictureRequested
    signal nextRequested
    signal previousRequested

    readonly property bool fullscreen: actions.fullscreen
    readonly property bool errorShown: loader.errorText.length > 0

    objectName: "videoArea"

    // Back and close leave full screen first, then the player.
    function leave() {
        if (fullscreen)
            actions.fullscreen = false
        else
            exitRequested()
    }

    VideoAreaState {
        id: areaState
        playing: area.loader.playing
        loading: area.loader.loading
        errorShown: area.errorShown
        fullscreen: area.fullscreen
        pointerOnControls: topBarHover.hovered || bottomBarHover.hovered
    }
    // The subtitles stand above the control bar while it shows.
    Binding {
        target: area.player
        property: "subtitleLift"
        value: areaState.overlayVisible && box.height > 0 ? bottomBar.height / box.height : 0
    }

    // The shadow under the box.
    Rectangle {
        anchors.fill: box
        anchors.margins: -3
        radius: box.radius + 3
        visible: !area.fullscreen
        color: Qt.rgba(0, 0, 0, 0.25)
    }

    Rectangle {
        id: box

        anchors.centerIn: parent
        width: area.fullscreen ? parent.width : Math.min(parent.width, parent.height * 16 / 9)
        height: area.fullscreen ? parent.height : width * 9 / 16
        radius: area.fullscreen ? 0 : 16
        color: "black"
        clip: true

        MpvVideoItem {
            objectName: "playerVideo"
            anchors.fill: parent
            engine: area.session.engine
        }
        // Brightness b multiplies red, green and blue by b: black over the picture
        // at opacity 1 - b gives exactly that, on every scene graph.
        Rectangle {
            objectName: "brightnessCover"
            anchors.fill: parent
            color: "black"
            opacity: 1 - Math.min(Math.max(area.tuning.brightness, 0), 1)
        }
        // No stale frame before the first one of this load, or under an error.
        Rectangle {
            anchors.fill: parent
            color: "black"
            visible: !area.loader.started || area.loader.loading || area.errorShown
        }
        PlayerLoadingView {
            anchors.fill: parent
            visible: area.loader.loading && !area.errorShown
            resolvingText: area.loader.resolvingText
        }
        Icon {
            anchors.centerIn: parent
            visible: !area.loader.playing && !area.loader.loading && !area.errorShown
            name: "play_circle_filled"
            size: 88
            color: Qt.rgba(1, 1, 1, 0.85)
        }

        MouseArea {
            objectName: "videoPointerArea"
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: areaState.pointerHidden ? Qt.BlankCursor : Qt.ArrowCursor
            onPositionChanged: areaState.pointerMoved()
            onEntered: areaState.pointerMoved()
            onExited: areaState.pointerLeft()
            onClicked: area.session.togglePlay()
            onDoubleClicked: area.actions.fullscreen = !area.fullscreen
            onWheel: wheel => area.session.setVolume(
                         Math.min(Math.max(area.tuning.volume + (wheel.angleDelta.y > 0 ? 5 : -5), 0), 200))
        }

        // Above the picture's pointer area, so that its buttons take their clicks.
        PlayerErrorView {
            anchors.fill: parent
            visible: area.errorShown
            headline: area.player.errorHeadline
            message: area.player.errorMessage
            technical: area.player.errorTechnical
            skipAvailable: area.playback.hasNext
            onRetry: area.loader.retryLoad()
            onSkip: area.nextRequested()
        }
        Item {
            id: overlay
            objectName: "playerOverlay"
            anchors.fill: parent
            opacity: areaState.overlayVisible ? 1 : 0
            visible: opacity > 0
            // Still fading, the controls still take their clicks.
            enabled: visible
            Behavior on opacity { NumberAnimation { duration: 250 } }

            VideoOverlayTopBar {
                HoverHandler { id: topBarHover }
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                title: area.session.title
                sourceType: area.session.sourceType
                onBack: area.leave()
                onClose: area.leave()
            }

            Rectangle {
                id: bottomBar
                objectName: "playerBottomBar"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                implicitHeight: bottomColumn.implicitHeight + 16
                gradient: Gradient {
                    GradientStop { position: 0; color: "transparent" }
                    GradientStop { position: 0.4; color: Qt.rgba(0, 0, 0, 0.7) }
                }

                // Clicks on the bar go nowhere; resting on it keeps it shown.
                MouseArea { anchors.fill: parent }
                HoverHandler { id: bottomBarHover }

                ColumnLayout {
                    id: bottomColumn
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: Theme.spacing.s
                    spacing: 0

                    SeekRow {
                        Layout.fillWidth: true
                        Layout.leftMargin: Theme.spacing.s
                        Layout.rightMargin: Theme.spacing.s
                        position: area.loader.position
                        duration: area.loader.duration
                        durationLabel: area.player.durationLabel
                        previewSource: area.player.previewSource
                        chapters: area.player.chapters
                        onSeek: fraction => area.player.controls.seek(fraction)
                        onPointerMoved: areaState.pointerMoved()
                    }
                    PlayerControlRow {
                        Layout.fillWidth: true
                        player: area.player
                        session: area.session
                        playback: area.playback
                        actions: area.actions
                        pictureInPictureAvailable: area.pictureInPictureAvailable
                        onPrevious: area.previousRequested()
                        onNext: area.nextRequested()
                        onPictureInPicture: {
                            area.actions.fullscreen = false
                            area.pictureInPictureRequested()
                        }
                    }
                }
            }
        }
    }
}
