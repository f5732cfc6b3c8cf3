import QtQuick
import Corvanel

// A small icon and one line of text about a video.
Row {
    id: row

    required property var modelData

    spacing: 6
    Icon {
        name: row.modelData.icon
        size: 14
        color: Theme.colors.textSecondary
        anchors.verticalCenter: parent.verticalCenter
    }
    Text {
        text: row.modelData.text
        color: Theme.colors.textSecondary
        font.pixelSize: 12
        elide: Text.ElideRight
        anchors.verticalCenter: parent.verticalCenter
    }
}
