import QtQuick
import QtQuick.Layouts
import Corvanel
import Corvanel.Components

// A favorite or watch-later card: the preview with the card's actions while
// hovered, the title and the details below it.
Item {
    id: card

    required property videoItem video
    required property real shownProgress
    required property bool watchLater
    property ThumbnailService thumbnailService
    readonly property bool isLocal: video.sourceType === 0
    readonly property bool hovered: hover.hovered

    signal play
    signal remove
    signal moveToFavorites

    Accessible.role: Accessible.ListItem
    Accessible.name: card.video.title
    Accessible.onPressAction: card.play()

    scale: hovered ? 1.03 : 1.0
    Behavior on scale { NumberAnimation { duration: 200 } }

    Rectangle {
        anchors.fill: parent
        radius: Theme.radius.card
        color: Theme.colors.cardFill
        border.width: 1
        border.color: Qt.rgba(Theme.colors.outline.r, Theme.colors.outline.g, Theme.colors.outline.b, 0.22)
        clip: true

        ColumnLayout {
            anchors.fill: parent
            spacing: 0
            VideoFilePreview {
                id: preview
                Layout.fillWidth: true
                Layout.preferredHeight: width * 9 / 16
                fileName: card.video.fileName
                thumbnailPath: card.video.thumbnailPath
                videoPath: card.video.path
                thumbnailService: card.thumbnailService
                overlayText: card.video.duration
                showPlayIcon: card.hovered
                progress: card.shownProgress
                Rectangle {
                    anchors.fill: parent
                    visible: card.hovered
                    color: Qt.rgba(0, 0, 0, 0.5)
                    VideoCardActions {
                        objectName: "cardActions"
                        anchors.centerIn: parent
                        width: parent.width - 16
                        // Chips are made on hover only: a grid of cards builds none.
                        actions: !card.hovered ? []
                                 : card.watchLater
                                 ? [{ icon: "play_arrow", label: qsTr("Play"), isPrimary: true, onTap: () => card.play() },
                                    { icon: "remove_circle", label: qsTr("Remove"), isPrimary: false, onTap: () => card.remove() },
                                    { icon: "favorite_border", label: qsTr("Move To Favorites"), isPrimary: false,
                                      onTap: () => card.moveToFavorites() }]
                                 : [{ icon: "play_arrow", label: qsTr("Play"), isPrimary: true, onTap: () => card.play() },
                                    { icon: "favorite", label: qsTr("Remove Favorite"), isPrimary: false,
                                      onTap: () => card.remove() }]
                    }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.margins: Theme.spacing.m
                spacing: Theme.spacing.xs
                Text {
                    Layout.fillWidth: true
                    text: card.video.title
                    color: Theme.colors.onSurface
                    font.pixelSize: Theme.type.body
                    font.weight: Theme.weight.emphasis
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                }
                MetadataRow {
                    visible: card.isLocal && card.video.duration.length > 0
                    icon: "schedule"
                    text: card.video.duration
                }
                MetadataRow {
                    visible: card.isLocal && card.video.resolution.length > 0
                    icon: "aspect_ratio"
                    text: card.video.resolution
                }
                MetadataRow {
                    visible: card.isLocal && card.video.fileSize.length > 0
                    icon: "storage"
                    text: card.video.fileSize
                }
                MetadataRow {
                    visible: card.isLocal && !isNaN(card.video.lastModified)
                    icon: "calendar_today"
                    text: ScreenShared.formatLastModified(card.video.lastModified)
                }
                MetadataRow {
                    visible: !card.isLocal && card.watchLater && !isNaN(card.video.addedDate)
                    icon: "calendar_today"
                    text: qsTr("Added %1").arg(ScreenShared.formatAddedDate(card.video.addedDate))
                }
                Item { Layout.fillHeight: true }
                RowLayout {
                    Layout.fillWidth: true
                    MetadataRow {
                        visible: card.isLocal && card.video.driveLetter.length > 0
                        icon: "storage"
                        text: qsTr("Drive %1").arg(card.video.driveLetter)
                        tint: Theme.colors.accent
                    }
                    SourceBadge {
                        visible: !card.isLocal || card.video.driveLetter.length === 0
                        sourceType: card.video.sourceType
                    }
                    Item { Layout.fillWidth: true }
                    Text {
                        visible: !card.isLocal && !card.watchLater && card.video.resolution.length > 0
                        text: card.video.resolution
                        color: Theme.colors.textSecondary
                        font.pixelSize: Theme.type.label
                    }
                }
            }
        }
    }
    HoverHandler {
        id: hover
        onHoveredChanged: if (hover.hovered) PlayerWarmUp.expectPlayback()
    }
}
