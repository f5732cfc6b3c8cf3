import QtQuick
import QtQuick.Layouts
import Corvanel

// The window picture-in-picture view: the whole small window shows only the
// player's video on black. Dragging moves the window; a double click brings the
// full window back. Its controls show while the pointer is over it.
FocusScope {
    id: pip

    required property VideoPlayerAppState appState

    objectName: "windowPipView"
    focus: true

    PipViewState {
        id: view

        engine: pip.appState.playback.player
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
    }
    MpvVideoItem {
        objectName: "windowPipVideo"
        anchors.fill: parent
        engine: view.engine
    }

    HoverHandler {
        id: hover
    }
    DragHandler {
        target: null
        onActiveChanged: if (active) pip.appState.windowPip.startMove()
    }
    TapHandler {
        onDoubleTapped: pip.appState.windowPip.exit()
    }

    Item {
        anchors.fill: parent
        visible: hover.hovered

        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, 0.26)
        }
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: 34
            color: Qt.rgba(0, 0, 0, 0.54)

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: Theme.spacing.xxs
                anchors.rightMargin: Theme.spacing.xxs
                spacing: 0
                PipButton {
                    objectName: "windowPipRestorePlayerButton"
                    iconName: "play_circle"
                    iconColor: "#1E9FE0"
                    tip: qsTr("Restore full player")
                    onClicked: pip.appState.windowPip.exit()
                }
                Text {
                    Layout.fillWidth: true
                    text: pip.appState.playback.currentTitle
                    color: "white"
                    font.pixelSize: Theme.type.body
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                PipButton {
                    objectName: "windowPipRestoreButton"
                    iconName: "open_in_full"
                    tip: qsTr("Restore window")
                    onClicked: pip.appState.windowPip.exit()
                }
                PipButton {
                    objectName: "windowPipCloseButton"
                    iconName: "close"
                    tip: qsTr("Close")
                    onClicked: pip.appState.windowPip.close()
                }
            }
        }
        PipBottomBar {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            view: view
            actions: pip.appState.actions
            playTips: true
        }
    }
}
