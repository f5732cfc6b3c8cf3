import QtQuick
import Corvanel
import Corvanel.Components

// An error-coloured box with an icon and the message.
Rectangle {
    id: banner

    property string text

    objectName: "errorBanner"
    implicitHeight: message.implicitHeight + 28
    radius: Theme.radius.l
    color: Qt.rgba(Theme.colors.error.r, Theme.colors.error.g, Theme.colors.error.b, 0.12)
    border.width: 1
    border.color: Qt.rgba(Theme.colors.error.r, Theme.colors.error.g, Theme.colors.error.b, 0.4)

    Icon {
        id: icon
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        name: "error_outline"
        size: Theme.iconSize.l
        color: Theme.colors.error
    }
    Text {
        id: message
        anchors.left: icon.right
        anchors.leftMargin: Theme.spacing.m
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing.l
        anchors.verticalCenter: parent.verticalCenter
        text: banner.text
        color: Theme.colors.error
        font.pixelSize: Theme.type.body
        wrapMode: Text.Wrap
    }
}
