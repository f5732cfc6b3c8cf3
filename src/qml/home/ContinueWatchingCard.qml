import QtQuick
import QtQuick.Layouts
import Corvanel
import Corvanel.Components

// One unfinished video: its preview with the part watched, its title and details,
// and the button that asks whether to resume. The card reacts to hovering only.
Item {
    id: card

    required property int index
    required property string title
    required property int sourceType
    required property var path
    required property var fileName
    required property var thumbnailPath
    required property var duration
    required property var resolution
    required property var fileSizeBytes
    required property var lastModified
    required property var lastWatched
    required property real progress
    property ThumbnailService thumbnailService
    readonly property bool local: sourceType === 0

    signal continueClicked

    Accessible.role: Accessible.ListItem
    Accessible.name: card.title
    Accessible.onPressAction: card.continueClicked()

    objectName: "continueWatchingCard"
    width: 260

    HoverHandler {
        id: hover
        onHoveredChanged: if (hover.hovered) PlayerWarmUp.expectPlayback()
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: -2
        radius: 18
        color: Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.18)
        opacity: hover.hovered ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 200 } }
    }
    Rectangle {
        id: face
        anchors.fill: parent
        radius: Theme.radius.card
        color: Theme.colors.cardFill
        clip: true
        border.width: 1
        border.color: hover.hovered ? Theme.colors.accent
                                    : Qt.rgba(Theme.colors.outline.r, Theme.colors.outline.g, Theme.colors.outline.b, 0.22)
        Behavior on border.color { ColorAnimation { duration: 200 } }

        ColumnLayout {
            anchors.fill: parent
            spacing: 0
            VideoFilePreview {
                Layout.fillWidth: true
                Layout.preferredHeight: width * 9 / 16
                fileName: card.fileName ?? ""
                thumbnailPath: card.thumbnailPath ?? ""
                videoPath: card.path ?? ""
                thumbnailService: card.thumbnailService
                progress: card.progress
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.margins: Theme.spacing.ml
                spacing: Theme.spacing.xs
                Text {
                    Layout.fillWidth: true
                    text: card.title
                    color: Theme.colors.onSurface
                    font.pixelSize: Theme.type.body
                    font.weight: Theme.weight.emphasis
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                MetaRow { visible: card.local && text.length > 0; icon: "schedule"; text: card.duration ?? "" }
                MetaRow { visible: card.local && text.length > 0; icon: "aspect_ratio"; text: card.resolution ?? "" }
                MetaRow {
                    visible: card.local && card.fileSizeBytes !== undefined
                    icon: "storage"
                    text: card.fileSizeBytes !== undefined ? ScreenShared.formatBytes(card.fileSizeBytes) : ""
                }
                MetaRow {
                    visible: card.local && card.lastModified !== undefined
                    icon: "calendar_today"
                    text: card.lastModified !== undefined ? ScreenShared.formatLastModified(card.lastModified) : ""
                }
                RowLayout {
                    visible: !card.local
                    Layout.fillWidth: true
                    RelativeTimeText {
                        visible: card.lastWatched !== undefined
                        time: card.lastWatched ?? new Date()
                        prefix: qsTr("Watched")
                        font.pixelSize: Theme.type.label
                    }
                    Item { Layout.fillWidth: true }
                    SourceBadge { sourceType: card.sourceType }
                }
                Item { Layout.fillHeight: true }
                FilledButton {
                    objectName: "continueButton"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 36
                    topPadding: Theme.spacing.xs
                    bottomPadding: Theme.spacing.xs
                    text: qsTr("Continue Watching")
                    iconName: "play_arrow"
                    onClicked: card.continueClicked()
                }
            }
        }
    }
}
