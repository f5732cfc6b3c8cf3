import QtQuick
import Corvanel

// One section tab of the header bar: icon and label in a pill.
ClickableItem {
    id: tab

    required property int index
    required property string label
    required property string icon // glyphs of ScreenWidgets.navIconFontFamily
    required property string activeIcon
    property bool selected: false
    readonly property color tint: selected ? Theme.colors.accent : Theme.colors.textSecondary

    objectName: "tab_" + index
    implicitWidth: row.implicitWidth + 28
    implicitHeight: 40
    focusRingRadius: height / 2

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: tab.selected ? Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.14)
                            : tab.hovered ? Qt.rgba(Theme.colors.onSurface.r, Theme.colors.onSurface.g,
                                                    Theme.colors.onSurface.b, 0.06)
                                          : "transparent"
        Behavior on color { ColorAnimation { duration: 180 } }
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: Theme.spacing.s
        Icon {
            name: tab.selected ? tab.activeIcon : tab.icon
            family: ScreenWidgets.navIconFontFamily
            size: Theme.iconSize.ml
            color: tab.tint
            Behavior on color { ColorAnimation { duration: 180 } }
        }
        Text {
            text: tab.label
            color: tab.tint
            font.pixelSize: Theme.type.body
            font.weight: tab.selected ? Theme.weight.emphasis : Theme.weight.regular
            anchors.verticalCenter: parent.verticalCenter
            Behavior on color { ColorAnimation { duration: 180 } }
        }
    }

    Accessible.role: Accessible.PageTab
    Accessible.name: tab.label
    Accessible.selected: tab.selected
}
