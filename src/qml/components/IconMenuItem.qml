import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Corvanel

// A menu entry with its icon where a check entry has its mark. A hidden entry
// takes no room in the menu.
MenuItem {
    id: entry

    property string iconName

    height: visible ? implicitHeight : 0
    Material.foreground: Theme.colors.onSurface
    leftPadding: indicator.x + indicator.width + Theme.spacing.m
    indicator: Icon {
        x: Theme.spacing.ml
        anchors.verticalCenter: parent.verticalCenter
        name: entry.iconName
        size: Theme.iconSize.m
        color: Theme.colors.textSecondary
    }
}
