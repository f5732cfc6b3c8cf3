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
        spacing: 12
        Rectangle {
            width: 112
            height: 112
            radius: 56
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
            font.pixelSize: 20
            font.weight: Font.DemiBold
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Text {
            width: parent.width
            text: view.message
            visible: view.message.length > 0
            color: Theme.colors.textSecondary
            font.pixelSize: 14
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }
}
