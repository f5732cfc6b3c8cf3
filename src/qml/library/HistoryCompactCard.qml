import QtQuick
import QtQuick.Layouts
import Corvanel
import Corvanel.Components

// A history entry on narrow windows: preview, title, details and progress, duration.
DesktopCard {
    id: card

    Accessible.role: Accessible.ListItem
    Accessible.name: card.video.title
    Accessible.onPressAction: card.tapped()

    // Right-click or the "More" button: the video's menu at that point of `item`.
    signal menuRequested(Item item, real x, real y)

    required property videoItem video
    required property bool isCurrent
    required property real shownProgress
    property ThumbnailService thumbnailService
    readonly property bool isLocal: video.sourceType === 0
    readonly property string details: {
        let parts = []
        for (const part of [video.driveLetter, video.resolution, video.fileSize]) {
            if (part.length > 0)
                parts.push(part)
        }
        return parts.join("  •  ")
    }

    tappable: true
    padding: Theme.spacing.m
    implicitHeight: layout.implicitHeight + 24
    scale: hovered ? 1.03 : 1.0
    Behavior on scale { NumberAnimation { duration: 200 } }

    RowLayout {
        id: layout
        width: parent.width
        spacing: Theme.spacing.l
        VideoFilePreview {
            Layout.preferredWidth: 140
            Layout.preferredHeight: 140 * 9 / 16
            fileName: card.video.fileName
            thumbnailPath: card.video.thumbnailPath
            videoPath: card.video.path
            thumbnailService: card.thumbnailService
            progress: card.video.progress
        }
        Column {
            Layout.fillWidth: true
            spacing: Theme.spacing.xs
            Text {
                width: parent.width
                text: card.video.title
                color: Theme.colors.onSurface
                font.pixelSize: Theme.type.titleSmall
                font.weight: Theme.weight.emphasis
                elide: Text.ElideRight
            }
            Row {
                spacing: Theme.spacing.xxs
                Icon {
                    visible: card.isLocal && card.video.driveLetter.length > 0
                    name: "storage"
                    size: Theme.iconSize.xs
                    color: Theme.colors.textSecondary
                }
                Text {
                    text: card.isLocal && card.details.length > 0 ? card.details + "  •  " : ""
                    visible: text.length > 0
                    color: Theme.colors.textSecondary
                    font.pixelSize: Theme.type.label
                }
                RelativeTimeText {
                    visible: !isNaN(card.video.lastPlayed)
                    time: card.video.lastPlayed
                    prefix: qsTr("Played")
                    font.pixelSize: Theme.type.label
                }
                Text {
                    visible: isNaN(card.video.lastPlayed)
                    text: "-"
                    color: Theme.colors.textSecondary
                    font.pixelSize: Theme.type.label
                }
            }
            ProgressBarLine {
                width: parent.width
                height: 3
                visible: !card.video.completed || card.isCurrent
                value: card.shownProgress
            }
            CompletedLabel {
                width: parent.width
                visible: card.video.completed && !card.isCurrent
            }
        }
        Text {
            text: card.video.duration || "-"
            color: Theme.colors.textSecondary
            font.pixelSize: Theme.type.bodySmall
        }
        MoreButton {
            id: more
            objectName: "historyMoreButton"
            onClicked: card.menuRequested(more, 0, more.height)
        }
    }
    TapHandler {
        id: rightTap
        acceptedButtons: Qt.RightButton
        onTapped: card.menuRequested(layout, rightTap.point.position.x, rightTap.point.position.y)
    }
}
