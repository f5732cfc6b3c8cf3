import QtQuick
import Corvanel

// A finished video: a full green bar with "Completed" below it.
Column {
    spacing: 4
    Rectangle { width: parent.width; height: 6; radius: 3; color: "#2E7D32" }
    Row {
        spacing: 4
        Icon { name: "check_circle"; size: 14; color: "#2E7D32" }
        Text {
            text: qsTr("Completed")
            color: "#2E7D32"
            font.pixelSize: 12
            font.weight: Font.DemiBold
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
