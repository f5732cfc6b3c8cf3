import QtQuick
import Corvanel
import Corvanel.Components

// A finished video: a full green bar with "Completed" below it.
Column {
    spacing: Theme.spacing.xxs
    Rectangle { width: parent.width; height: 6; radius: height / 2; color: "#2E7D32" }
    Row {
        spacing: Theme.spacing.xxs
        Icon { name: "check_circle"; size: Theme.iconSize.xs; color: "#2E7D32" }
        Text {
            text: qsTr("Completed")
            color: "#2E7D32"
            font.pixelSize: Theme.type.label
            font.weight: Theme.weight.emphasis
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
