import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvanel
import Corvanel.Components

// One found video in the library grid: its preview with the file type, drive and
// length over it, then its name and details. Grows a little while hovered. The
// cell after the loaded videos only spins while the next page is on its way.
Item {
    id: card

    required property int index
    required property string name
    required property string path
    required property string displayName
    required property string extension
    required property string drive
    required property string duration
    required property string resolution
    required property string sizeText
    required property string modifiedText
    required property bool selected
    // The last cell while more entries are to be loaded.
    required property bool spinner
    property ThumbnailService thumbnailService
    property bool selectionMode: false
    property bool current: false

    signal activated
    // Right-click or the "More" button: the video's menu at that point of `item`.
    signal menuRequested(Item item, real x, real y)

    Accessible.role: Accessible.ListItem
    Accessible.name: card.displayName
    Accessible.ignored: card.spinner
    Accessible.onPressAction: card.activated()

    objectName: spinner ? "loadingMoreCell" : "libraryVideoCard"

    HoverHandler {
        id: hover
        enabled: !card.spinner
        onHoveredChanged: if (hover.hovered) PlayerWarmUp.expectPlayback()
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: card.spinner
        running: visible
    }
    Rectangle {
        id: face
        visible: !card.spinner
        anchors.fill: parent
        anchors.margins: 7
        radius: Theme.radius.card
        color: Theme.colors.cardFill
        clip: true
        scale: hover.hovered ? 1.03 : 1
        Behavior on scale { NumberAnimation { duration: 200 } }
        border.width: card.selected || card.current ? 2 : 1
        border.color: card.selected || card.current
                      ? Theme.colors.accent
                      : Qt.rgba(Theme.colors.outline.r, Theme.colors.outline.g, Theme.colors.outline.b, 0.22)

        // Under the card's contents, so that the "More" button takes its own clicks.
        MouseArea {
            id: pointer
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            cursorShape: Qt.PointingHandCursor
            onClicked: mouse => {
                if (mouse.button === Qt.RightButton)
                    card.menuRequested(pointer, mouse.x, mouse.y)
                else
                    card.activated()
            }
        }

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 1
            spacing: 0

            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: width * 9 / 16
                VideoFilePreview {
                    objectName: "cardPreview"
                    anchors.fill: parent
                    fileName: card.name
                    videoPath: card.path
                    thumbnailService: card.thumbnailService
                }
                Rectangle {
                    anchors.fill: parent
                    visible: hover.hovered
                    gradient: Gradient {
                        GradientStop { position: 0.3; color: "transparent" }
                        GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.55) }
                    }
                    // In selection mode a click selects: no play button then.
                    Rectangle {
                        objectName: "cardPlayButton"
                        anchors.centerIn: parent
                        visible: !card.selectionMode
                        width: 44
                        height: 44
                        radius: width / 2
                        color: Theme.colors.accent
                        Icon { anchors.centerIn: parent; name: "play_arrow"; size: Theme.iconSize.xxl; color: "white" }
                    }
                }
                Row {
                    anchors.left: parent.left
                    anchors.top: parent.top
                    anchors.margins: Theme.spacing.s
                    spacing: Theme.spacing.xxs
                    PreviewTag { text: card.extension }
                    PreviewTag { text: card.drive }
                }
                Rectangle {
                    visible: card.duration.length > 0
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: Theme.spacing.s
                    width: durationLabel.implicitWidth + 10
                    height: 18
                    radius: Theme.radius.s
                    color: Qt.rgba(0, 0, 0, 0.75)
                    Text {
                        id: durationLabel
                        anchors.centerIn: parent
                        text: card.duration
                        color: "white"
                        font.pixelSize: Theme.type.badge
                        font.weight: Theme.weight.emphasis
                    }
                }
                Rectangle {
                    objectName: "selectionMark"
                    visible: card.selectionMode
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: Theme.spacing.s
                    width: 24
                    height: 24
                    radius: Theme.radius.l
                    // A dark fill keeps the empty circle visible on a white picture.
                    color: card.selected ? Theme.colors.accent : Qt.rgba(0, 0, 0, 0.35)
                    border.width: card.selected ? 0 : 2
                    border.color: "white"
                    Icon {
                        anchors.centerIn: parent
                        visible: card.selected
                        name: "check"
                        size: Theme.iconSize.s
                        color: "white"
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.margins: Theme.spacing.sm
                spacing: Theme.spacing.xs
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spacing.xxxs
                    Text {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        text: card.displayName
                        color: Theme.colors.onSurface
                        font.pixelSize: Theme.type.bodySmall
                        font.weight: Theme.weight.emphasis
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                    // A Tab stop on the card the grid marks only, so that Tab leaves the grid.
                    MoreButton {
                        id: more
                        objectName: "cardMoreButton"
                        Layout.alignment: Qt.AlignTop
                        Layout.topMargin: -8
                        Layout.rightMargin: -6
                        focusPolicy: card.current ? Qt.StrongFocus : Qt.NoFocus
                        onClicked: card.menuRequested(more, 0, more.height)
                    }
                }
                MetaRow { icon: "schedule"; text: card.duration }
                MetaRow { icon: "aspect_ratio"; text: card.resolution }
                MetaRow { icon: "storage"; text: card.sizeText }
                MetaRow { icon: "calendar_today"; text: card.modifiedText }
                Item { Layout.fillHeight: true }
            }
        }
    }
}
