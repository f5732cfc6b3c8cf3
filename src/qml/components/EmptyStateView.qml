import QtQuick
import Corvanel

// Centred icon in a tinted circle, title and muted message.
Item {
    id: view

    property string title
    property string message
    property string icon
    property string iconFamily: Theme.iconFontFamily

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: Theme.spacing.m
        Rectangle {
            width: 112
            height: 112
            radius: width / 2
            anchors.horizontalCenter: parent.horizontalCenter
            color: Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.12)
            Icon {
                anchors.centerIn: parent
                name: view.icon
                family: view.iconFamily
                size: 64
                color: Theme.colors.accent
            }
        }
        Item { width: 1; height: 4 }
        Text {
            width: parent.width
            text: view.title
            color: Theme.colors.onSurface
            font.pixelSize: Theme.type.headline
            font.weight: Theme.weight.emphasis
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Text {
            width: parent.width
            text: view.message
            visible: view.message.length > 0
            color: Theme.colors.textSecondary
            font.pixelSize: Theme.type.body
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }
}
