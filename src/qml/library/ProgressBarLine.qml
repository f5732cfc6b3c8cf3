import QtQuick
import Corvanel

// A thin accent bar filled to `value` (0–1).
Rectangle {
    property real value: 0

    implicitHeight: 6
    radius: height / 2
    color: Qt.rgba(Theme.colors.onSurface.r, Theme.colors.onSurface.g, Theme.colors.onSurface.b, 0.12)
    Rectangle {
        width: parent.width * Math.min(1, Math.max(0, parent.value))
        height: parent.height
        radius: parent.radius
        color: Theme.colors.accent
    }
}
