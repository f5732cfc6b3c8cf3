import QtQuick
import Corvanel
import Corvanel.Components

// One queue entry: its number (a play mark when current), thumbnail and title.
Rectangle {
    id: tile

    required property int index
    required property string title
    required property var thumbnailPath
    property bool current: false

    signal pressed

    Accessible.role: Accessible.ListItem
    Accessible.name: tile.title
    Accessible.onPressAction: tile.pressed()

    objectName: "sidebarTile_" + index
    height: 72
    color: current ? Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.1)
                   : hover.hovered ? Theme.colors.surfaceVariant : "transparent"
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: tile.pressed() }

    Item {
        id: number
        x: 8
        width: 28
        height: parent.height
        Text {
            anchors.centerIn: parent
            visible: !tile.current
            text: tile.index + 1
            color: Theme.colors.textSecondary
            font.pixelSize: Theme.type.label
        }
        Icon {
            objectName: "currentMark"
            anchors.centerIn: parent
            visible: tile.current
            name: "play_arrow"
            size: Theme.iconSize.ml
            color: Theme.colors.accent
        }
    }
    ThumbnailImage {
        id: thumb
        anchors.left: number.right
        anchors.leftMargin: Theme.spacing.xxs
        anchors.verticalCenter: parent.verticalCenter
        width: 100
        height: 56
        radius: Theme.radius.sm
        location: tile.thumbnailPath ?? ""
        fallbackIcon: "movie"
        iconSize: Theme.iconSize.xl
    }
    Text {
        anchors.left: thumb.right
        anchors.leftMargin: Theme.spacing.sm
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing.sm
        anchors.verticalCenter: parent.verticalCenter
        text: tile.title
        color: tile.current ? Theme.colors.accent : Theme.colors.onSurface
        font.pixelSize: Theme.type.bodySmall
        font.weight: tile.current ? Theme.weight.strong : Theme.weight.regular
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }
}
