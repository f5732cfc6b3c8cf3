import QtQuick
import QtQuick.Controls
import Corvanel

// Shown while a video loads: a busy indicator and, while an online link is
// resolved, how long that has taken.
Item {
    id: view

    property string resolvingText

    objectName: "playerLoadingView"

    Column {
        anchors.centerIn: parent
        spacing: Theme.spacing.l

        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            running: view.visible
        }
        Text {
            objectName: "playerResolvingText"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: view.resolvingText.length > 0
            text: view.resolvingText
            color: "white"
            font.pixelSize: Theme.type.body
        }
    }
}
