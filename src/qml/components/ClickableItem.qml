import QtQuick
import Corvanel

// Acts as a button for the pointer and the keyboard: Tab reaches it, Enter, Return
// and Space activate it, and a ring shows while it has the keyboard focus.
Item {
    id: control

    property real focusRingRadius: 0
    readonly property bool hovered: pointer.containsMouse

    signal clicked

    activeFocusOnTab: true
    // A button to assistive technology; each use names it.
    Accessible.role: Accessible.Button
    Accessible.focusable: true
    Accessible.onPressAction: control.clicked()
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true
            control.clicked()
        }
    }

    MouseArea {
        id: pointer
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: control.clicked()
    }
    Rectangle {
        objectName: "focusRing"
        anchors.fill: parent
        anchors.margins: -3
        radius: control.focusRingRadius + 3
        visible: control.activeFocus
        color: "transparent"
        border.width: 2
        border.color: Theme.colors.accent
    }
}
