import QtQuick
import Corvanel

// One card action: white icon and label on the accent (primary) or on dark glass.
Rectangle {
    id: chip

    required property var action // {icon, label, isPrimary, onTap}

    implicitWidth: row.implicitWidth + 20
    implicitHeight: 30
    radius: height / 2
    color: action.isPrimary ? Theme.colors.accent : Qt.rgba(0, 0, 0, 0.65)
    scale: pointer.containsMouse ? 1.05 : 1.0
    Behavior on scale { NumberAnimation { duration: 150 } }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: Theme.spacing.xs
        Icon { name: chip.action.icon; size: Theme.iconSize.s; color: "white" }
        Text {
            text: chip.action.label
            color: "white"
            font.pixelSize: Theme.type.label
            font.weight: Theme.weight.emphasis
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    MouseArea {
        id: pointer
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: if (chip.action.onTap) chip.action.onTap()
    }
    Accessible.role: Accessible.Button
    Accessible.name: action.label
}
