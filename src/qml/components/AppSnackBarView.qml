import QtQuick
import Corvanel

// The floating short message of AppSnackBar, near the bottom of the window.
Rectangle {
    objectName: "snackBar"
    anchors.horizontalCenter: parent.horizontalCenter
    anchors.bottom: parent.bottom
    anchors.bottomMargin: Theme.spacing.xxl
    width: Math.min(message.implicitWidth + 40, parent.width - 48)
    height: 48
    radius: Theme.radius.ml
    color: Theme.colors.inverseSurface
    opacity: AppSnackBar.shown ? 1 : 0
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 150 } }

    Text {
        id: message
        anchors.fill: parent
        anchors.leftMargin: Theme.spacing.xl
        anchors.rightMargin: Theme.spacing.xl
        text: AppSnackBar.text
        color: Theme.colors.onInverseSurface
        font.pixelSize: Theme.type.body
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
