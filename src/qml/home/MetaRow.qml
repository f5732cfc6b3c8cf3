import QtQuick
import Corvanel
import Corvanel.Components

// A small icon and one line of text about a video; hidden without text.
Row {
    id: row

    property string icon
    property string text

    visible: text.length > 0
    spacing: Theme.spacing.xs
    Icon {
        name: row.icon
        size: Theme.iconSize.xs
        color: Theme.colors.textSecondary
        anchors.verticalCenter: parent.verticalCenter
    }
    Text {
        text: row.text
        color: Theme.colors.textSecondary
        font.pixelSize: Theme.type.label
        elide: Text.ElideRight
        anchors.verticalCenter: parent.verticalCenter
    }
}
