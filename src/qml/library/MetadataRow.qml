import QtQuick
import Corvanel
import Corvanel.Components

// A small icon and a detail text.
Row {
    property string icon
    property string text
    property color tint: Theme.colors.textSecondary

    spacing: Theme.spacing.xs
    Icon { name: parent.icon; size: Theme.iconSize.xs; color: parent.tint }
    Text {
        text: parent.text
        color: parent.tint
        font.pixelSize: Theme.type.label
        anchors.verticalCenter: parent.verticalCenter
    }
}
