import QtQuick
import QtQuick.Layouts
import Corvanel
import Corvanel.Components

// One row of the history table, tappable over its whole width, with the divider
// under it. The row's height is fixed: a list view sizes its delegates as they
// are made, before any layout inside them has run.
Rectangle {
    id: row

    required property videoItem video
    required property bool isCurrent
    required property real shownProgress
    property ThumbnailService thumbnailService

    signal tapped
    // Right-click or the "More" button: the video's menu at that point of `item`.
    signal menuRequested(Item item, real x, real y)

    Accessible.role: Accessible.ListItem
    Accessible.name: row.video.title
    Accessible.onPressAction: row.tapped()

    implicitHeight: 92
    color: hover.hovered ? Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.05)
                         : "transparent"

    RowLayout {
        id: layout
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: Theme.spacing.l
        anchors.rightMargin: Theme.spacing.l
        spacing: Theme.spacing.m
        Item {
            Layout.preferredWidth: 2
            Layout.fillWidth: true
            implicitHeight: thumb.height
            VideoFilePreview {
                id: thumb
                width: 120
                height: 120 * 9 / 16
                fileName: row.video.fileName
                thumbnailPath: row.video.thumbnailPath
                videoPath: row.video.path
                thumbnailService: row.thumbnailService
            }
        }
        Column {
            Layout.preferredWidth: 4
            Layout.fillWidth: true
            spacing: Theme.spacing.xs
            Text {
                width: parent.width
                text: row.video.title
                color: Theme.colors.onSurface
                font.pixelSize: Theme.type.body
                font.weight: Theme.weight.medium
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
            }
            SourceBadge { sourceType: row.video.sourceType }
        }
        Item {
            Layout.preferredWidth: 2
            Layout.fillWidth: true
            implicitHeight: played.implicitHeight
            RelativeTimeText {
                id: played
                visible: !isNaN(row.video.lastPlayed)
                time: row.video.lastPlayed
                font.pixelSize: Theme.type.bodySmall
            }
            Text {
                visible: isNaN(row.video.lastPlayed)
                text: "-"
                color: Theme.colors.textSecondary
            }
        }
        Item {
            Layout.preferredWidth: 3
            Layout.fillWidth: true
            implicitHeight: progressColumn.implicitHeight
            CompletedLabel {
                width: parent.width * 0.8
                visible: row.video.completed && !row.isCurrent
            }
            Column {
                id: progressColumn
                width: parent.width * 0.8
                spacing: Theme.spacing.xxs
                visible: !row.video.completed || row.isCurrent
                ProgressBarLine { width: parent.width; value: row.shownProgress }
                Text {
                    text: ScreenShared.formatPercent(row.shownProgress)
                    color: row.isCurrent ? Theme.colors.accent : Theme.colors.textSecondary
                    font.pixelSize: Theme.type.label
                    font.weight: row.isCurrent ? Theme.weight.emphasis : Theme.weight.regular
                }
            }
        }
        Text {
            Layout.preferredWidth: 1
            Layout.fillWidth: true
            text: row.video.duration || "-"
            color: Theme.colors.onSurface
            font.pixelSize: Theme.type.bodySmall
        }
        MoreButton {
            id: more
            objectName: "historyMoreButton"
            Layout.preferredWidth: implicitWidth
            onClicked: row.menuRequested(more, 0, more.height)
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.colors.outlineVariant
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
        onHoveredChanged: if (hover.hovered) PlayerWarmUp.expectPlayback()
    }
    TapHandler { onTapped: row.tapped() }
    TapHandler {
        id: rightTap
        acceptedButtons: Qt.RightButton
        onTapped: row.menuRequested(row, rightTap.point.position.x, rightTap.point.position.y)
    }
}
