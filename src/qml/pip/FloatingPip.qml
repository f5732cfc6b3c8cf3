import QtQuick
import QtQuick.Layouts
import Corvanel

// The floating picture-in-picture view: the player's video in a 320 × 180 card
// over the section shown, where the root places it; dragged by the video or the
// title, restored to the full player by a double click. Its controls show while
// the pointer is over it.
Item {
    id: pip

    required property VideoPlayerAppState appState
    readonly property FloatingPipPlacement placement: appState.pipPlacement

    objectName: "floatingPip"
    x: placement.position.x
    y: placement.position.y
    width: 320
    height: 180

    Binding {
        target: pip.placement
        property: "area"
        value: Qt.size(pip.parent ? pip.parent.width : 0, pip.parent ? pip.parent.height : 0)
    }

    PipViewState {
        id: view

        engine: pip.appState.playback.player
    }

    // A soft shadow below the card.
    Rectangle {
        anchors.fill: parent
        anchors.topMargin: Theme.spacing.xs
        anchors.margins: -3
        radius: 15
        color: Qt.rgba(0, 0, 0, 0.22)
    }
    Rectangle {
        anchors.fill: parent
        radius: Theme.radius.l
        color: "black"
    }

    MpvVideoItem {
        objectName: "floatingPipVideo"
        anchors.fill: parent
        anchors.margins: Theme.spacing.xxxs
        engine: view.engine
    }

    HoverHandler {
        id: hover
    }

    // Moves the view: the pointer's movement since the last report goes to the placement.
    component MoveArea: MouseArea {
        id: area

        required property VideoPlayerAppState appState
        property point last

        cursorShape: Qt.SizeAllCursor
        onPressed: mouse => area.last = area.mapToItem(null, mouse.x, mouse.y)
        onPositionChanged: mouse => {
            const now = area.mapToItem(null, mouse.x, mouse.y)
            area.appState.pipPlacement.dragBy(now.x - area.last.x, now.y - area.last.y)
            area.last = now
        }
        onReleased: area.appState.pipPlacement.endDrag()
        onDoubleClicked: area.appState.navigation.showPlayer()
    }

    MoveArea {
        objectName: "floatingPipMoveArea"
        anchors.fill: parent
        appState: pip.appState
    }

    Item {
        anchors.fill: parent
        visible: hover.hovered

        Rectangle {
            anchors.fill: parent
            radius: Theme.radius.l
            color: Qt.rgba(0, 0, 0, 0.26)
        }
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: Theme.spacing.xxxs
            height: 34
            color: Qt.rgba(0, 0, 0, 0.54)

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: Theme.spacing.sm
                anchors.rightMargin: Theme.spacing.xxs
                spacing: 0
                Text {
                    Layout.fillWidth: true
                    text: pip.appState.playback.currentTitle
                    color: "white"
                    font.pixelSize: Theme.type.body
                    elide: Text.ElideRight
                    maximumLineCount: 1

                    MoveArea {
                        anchors.fill: parent
                        appState: pip.appState
                    }
                }
                PipButton {
                    objectName: "floatingPipRestoreButton"
                    iconName: "open_in_full"
                    tip: qsTr("Restore Full Player")
                    onClicked: pip.appState.navigation.showPlayer()
                }
                PipButton {
                    objectName: "floatingPipCloseButton"
                    iconName: "close"
                    tip: qsTr("Close PiP")
                    onClicked: pip.appState.playback.closeFloatingView()
                }
            }
        }
        PipBottomBar {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: Theme.spacing.xxxs
            view: view
            actions: pip.appState.actions
        }
    }

    // The accent border, #1E9FE0 at 50 %, over the picture.
    Rectangle {
        anchors.fill: parent
        radius: Theme.radius.l
        color: "transparent"
        border.width: 1.5
        border.color: "#801E9FE0"
    }
}
