import QtQuick
import Corvanel

// The floating short message of AppSnackBar, near the bottom of the window.
Rectangle {
    objectName: "snackBar"
    anchors.horizontalCenter: parent.horizontalCenter
    anchors.bottom: parent.bottom
    anchors.bottomMargin: 24
    width: Math.min(message.implicitWidth + 40, parent.width - 48)
    height: 48
    radius: 10
    color: Theme.colors.inverseSurface
    opacity: AppSnackBar.shown ? 1 : 0
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 150 } }

    Text {
        id: message
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        text: AppSnackBar.text
        color: Theme.colors.onInverseSurface
        font.pixelSize: 14
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
