import QtQuick
import Corvanel

// The player section with a video loaded: the root's one engine drawn on black.
DesktopShell {
    id: shell

    required property MediaEngine player

    objectName: "playerSection"
    selectedIndex: 6

    Rectangle {
        anchors.fill: parent
        color: "black"
        MpvVideoItem {
            objectName: "playerVideo"
            anchors.fill: parent
            engine: shell.player
        }
    }
}
