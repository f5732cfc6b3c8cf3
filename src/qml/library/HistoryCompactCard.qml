import QtQuick
import QtQuick.Layouts
import Corvanel

// A history entry on narrow windows: preview, title, details and progress, duration.
DesktopCard {
    id: card

    Accessible.role: Accessible.ListItem
    Accessible.name: card.video.title
    Accessible.onPressAction: card.tapped()

    // Right-click or the "More" button: the video's menu at that point of `item`.
    signal menuRequested(Item item, real x, real y)

    required property var video // the row's roles
    required property bool isCurrent
    required property real shownProgress
    property ThumbnailService thumbnailService
    readonly property bool isLocal: video.sourceType === 0
    readonly property string details: {
        let parts = []
        if (video.driveLetter !== undefined)
            parts.push(video.driveLetter)
        if (video.resolution !== undefined)
            parts.push(video.resolution)
        if (video.fileSize !== undefined)
            parts.push(video.fileSize)
        return parts.join("  •  ")
    }

    tappable: true
    padding: 12
    implicitHeight: layout.implicitHeight + 24
    scale: hovered ? 1.03 : 1.0
    Behavior on scale { NumberAnimation { duration: 200 } }

    RowLayout {
        id: layout
        width: parent.width
        spacing: 16
        VideoFilePreview {
            Layout.preferredWidth: 140
            Layout.preferredHeight: 140 * 9 / 16
            fileName: card.video.fileName ?? ""
            thumbnailPath: card.video.thumbnailPath ?? ""
            videoPath: card.video.path ?? ""
            thumbnailService: card.thumbnailService
            progress: card.video.progress
        }
        Column {
            Layout.fillWidth: true
            spacing: 6
            Text {
                width: parent.width
                text: card.video.title
                color: Theme.colors.onSurface
                font.pixelSize: 15
                font.weight: Font.DemiBold
                elide: Text.ElideRight
            }
            Row {
                spacing: 4
                Icon {
                    visible: card.isLocal && card.video.driveLetter !== undefined
                    name: "storage"
                    size: 14
                    color: Theme.colors.textSecondary
                }
                Text {
                    text: card.isLocal && card.details.length > 0 ? card.details + "  •  " : ""
                    visible: text.length > 0
                    color: Theme.colors.textSecondary
                    font.pixelSize: 12
                }
                RelativeTimeText {
                    visible: card.video.lastPlayed !== undefined
                    time: card.video.lastPlayed ?? new Date()
                    prefix: qsTr("Played")
                    font.pixelSize: 12
                }
                Text {
                    visible: card.video.lastPlayed === undefined
                    text: "-"
                    color: Theme.colors.textSecondary
                    font.pixelSize: 12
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
            text: card.video.duration ?? "-"
            color: Theme.colors.textSecondary
            font.pixelSize: 13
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
