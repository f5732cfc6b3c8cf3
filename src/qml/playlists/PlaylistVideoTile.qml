import QtQuick
import QtQuick.Controls
import Corvanel
import Corvanel.Components

// One video of an opened playlist: number, thumbnail, title, play and the "More"
// button, which like a right-click asks for the video's menu. The handle at the
// left drags it to a new place.
Rectangle {
    id: tile

    required property int index
    required property string title
    required property string thumbnail
    required property string videoKey
    required property bool isLocal
    property ThumbnailService thumbnailService
    property ListView listView

    signal play
    // The video's menu at that point of `item`.
    signal menuRequested(Item item, real x, real y)
    signal dropped(int from, int to)

    Accessible.role: Accessible.ListItem
    Accessible.name: tile.title
    Accessible.onPressAction: tile.play()

    objectName: "playlistVideoTile_" + index
    height: 84
    radius: Theme.radius.l
    color: hover.hovered ? Theme.colors.surfaceVariant : Theme.colors.cardFill
    HoverHandler {
        id: hover
        onHoveredChanged: if (hover.hovered) PlayerWarmUp.expectPlayback()
    }
    TapHandler { onTapped: tile.play() }
    TapHandler {
        id: rightTap
        acceptedButtons: Qt.RightButton
        onTapped: tile.menuRequested(tile, rightTap.point.position.x, rightTap.point.position.y)
    }

    Icon {
        id: handle
        objectName: "dragHandle"
        x: 6
        anchors.verticalCenter: parent.verticalCenter
        name: "drag_indicator"
        size: Theme.iconSize.ml
        color: Theme.colors.textSecondary
        DragHandler {
            id: drag
            target: null
            yAxis.enabled: true
            xAxis.enabled: false
            cursorShape: Qt.ClosedHandCursor
            onActiveChanged: {
                if (active || !tile.listView)
                    return
                const point = tile.mapToItem(tile.listView.contentItem, 0, tile.height / 2 + translation.y)
                const to = tile.listView.indexAt(10, point.y)
                if (to >= 0 && to !== tile.index)
                    tile.dropped(tile.index, to)
            }
        }
    }
    Text {
        id: number
        x: 30
        width: 32
        anchors.verticalCenter: parent.verticalCenter
        text: tile.index + 1
        horizontalAlignment: Text.AlignHCenter
        color: Theme.colors.textSecondary
        font.pixelSize: Theme.type.body
    }
    Item {
        id: thumb
        anchors.left: number.right
        anchors.leftMargin: Theme.spacing.s
        anchors.verticalCenter: parent.verticalCenter
        width: 120
        height: 68
        VideoFilePreview {
            anchors.fill: parent
            visible: tile.thumbnail.length === 0 && tile.isLocal
            videoPath: visible ? tile.videoKey : ""
            thumbnailService: tile.thumbnailService
        }
        ThumbnailImage {
            anchors.fill: parent
            visible: !(tile.thumbnail.length === 0 && tile.isLocal)
            location: tile.thumbnail
            fallbackIcon: "movie"
            iconSize: Theme.iconSize.xxl
            radius: Theme.radius.m
        }
    }
    Text {
        anchors.left: thumb.right
        anchors.leftMargin: Theme.spacing.m
        anchors.right: buttons.left
        anchors.rightMargin: Theme.spacing.m
        anchors.verticalCenter: parent.verticalCenter
        text: tile.title
        color: Theme.colors.onSurface
        font.pixelSize: Theme.type.body
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }
    Row {
        id: buttons
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing.s
        anchors.verticalCenter: parent.verticalCenter
        RoundButton {
            flat: true
            contentItem: Icon { name: "play_arrow"; size: Theme.iconSize.l; color: Theme.colors.accent }
            ToolTip.visible: hovered
            ToolTip.text: qsTr("Play")
            Accessible.name: ToolTip.text
            onClicked: tile.play()
        }
        MoreButton {
            id: more
            objectName: "moreButton"
            anchors.verticalCenter: parent.verticalCenter
            onClicked: tile.menuRequested(more, 0, more.height)
        }
    }
}
