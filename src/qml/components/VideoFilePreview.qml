import QtQuick
import Corvanel

// A video's 16:9 preview: its thumbnail (asked for when unknown, a shimmer
// meanwhile) or its file icon, with an optional play icon, watched progress and
// overlay text.
Item {
    id: preview

    property string fileName
    property string thumbnailPath
    property string videoPath
    property ThumbnailService thumbnailService
    property real aspectRatio: 16 / 9
    property string overlayText
    property bool showPlayIcon: false
    property real progress: 0
    readonly property bool progressShown: progress > 0
    readonly property alias loading: previewState.loading

    implicitWidth: 320
    implicitHeight: width / aspectRatio
    clip: true

    VideoFilePreviewState {
        id: previewState
        thumbnailPath: preview.thumbnailPath
        videoPath: preview.videoPath
        thumbnailService: preview.thumbnailService
    }

    // The body: shimmer while loading, else the thumbnail, else the file icon.
    Loader {
        id: body
        objectName: "previewBody"
        anchors.fill: parent
        sourceComponent: previewState.loading ? shimmer
                                              : String(previewState.imageSource) !== "" ? thumbnail : fileIcon
        // A loaded item lives in a context of its own, out of reach of this
        // document's ids: what it shows is bound to it here.
        onLoaded: {
            const picture = item as PreviewThumbnail
            if (picture) {
                // Asked for once settled: each width a new view's first layout
                // passes through would be decoded.
                picture.source = Qt.binding(() => previewState.settled ? previewState.imageSource : "")
                picture.fileName = Qt.binding(() => preview.fileName)
            }
            const icon = item as FileIconFallback
            if (icon)
                icon.fileName = Qt.binding(() => preview.fileName)
        }
    }
    Component {
        id: shimmer
        ThumbnailShimmer { objectName: "thumbnailShimmer" }
    }
    Component {
        id: fileIcon
        FileIconFallback { objectName: "fileIconFallback" }
    }
    Component {
        id: thumbnail
        PreviewThumbnail {}
    }

    Rectangle {
        visible: preview.showPlayIcon
        anchors.centerIn: parent
        width: 48
        height: 48
        radius: width / 2
        color: Qt.rgba(0, 0, 0, 0.55)
        Icon { anchors.centerIn: parent; name: "play_arrow"; size: Theme.iconSize.xxl; color: "white" }
    }

    Rectangle {
        objectName: "progressBadge"
        visible: preview.progressShown
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.leftMargin: Theme.spacing.s
        anchors.bottomMargin: Theme.spacing.m
        width: progressRow.implicitWidth + 12
        height: 20
        radius: Theme.radius.sm
        color: Qt.rgba(0, 0, 0, 0.7)
        Row {
            id: progressRow
            anchors.centerIn: parent
            spacing: Theme.spacing.xxs
            Icon { name: "visibility"; size: Theme.iconSize.xxs; color: "white" }
            Text {
                objectName: "progressLabel"
                text: ScreenShared.progressLabel(preview.progress)
                color: "white"
                font.pixelSize: Theme.type.badge
                font.weight: Theme.weight.emphasis
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
    Rectangle {
        objectName: "progressTrack"
        visible: preview.progressShown
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 6
        color: Qt.rgba(0, 0, 0, 0.45)
        Rectangle {
            objectName: "progressBar"
            width: parent.width * Math.min(1, Math.max(0, preview.progress))
            height: parent.height
            color: Theme.colors.accent
        }
    }

    Rectangle {
        objectName: "overlayBadge"
        visible: preview.overlayText.length > 0
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: Theme.spacing.s
        anchors.bottomMargin: preview.progressShown ? 12 : 8
        width: overlayLabel.implicitWidth + 12
        height: 20
        radius: Theme.radius.sm
        color: Qt.rgba(0, 0, 0, 0.75)
        Text {
            id: overlayLabel
            anchors.centerIn: parent
            text: preview.overlayText
            color: "white"
            font.pixelSize: Theme.type.caption
            font.weight: Theme.weight.emphasis
        }
    }
}
