import QtQuick
import Corvanel
import Corvanel.Components

// One tab of the playlists screen: accent fill and white text when selected, a
// hover tint otherwise.
Rectangle {
    id: tab

    property string label
    property string iconName
    property bool selected: false

    signal clicked

    implicitWidth: content.implicitWidth + 40
    implicitHeight: 44
    radius: height / 2
    color: selected ? Theme.colors.accent
                    : hover.hovered ? Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.1)
                                    : Theme.colors.surfaceVariant

    Row {
        id: content
        anchors.centerIn: parent
        spacing: Theme.spacing.s
        Icon {
            name: tab.iconName
            size: Theme.iconSize.ml
            color: tab.selected ? "white" : Theme.colors.textSecondary
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            text: tab.label
            color: tab.selected ? "white" : Theme.colors.onSurface
            font.pixelSize: Theme.type.body
            font.weight: Theme.weight.emphasis
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: tab.clicked() }
}
