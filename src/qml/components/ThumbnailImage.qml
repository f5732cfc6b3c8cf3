import QtQuick
import Corvanel

// An image from the network or a local file, scaled to cover its box; without a
// location, without the file or when loading fails, the fallback icon.
Rectangle {
    id: thumbnail

    property string location
    property string fallbackIcon: "video_file"
    property int fillMode: Image.PreserveAspectCrop
    property real iconSize: 36

    color: Theme.colors.surfaceVariant
    clip: true
    Image {
        id: image
        anchors.fill: parent
        source: ScreenShared.imageSource(thumbnail.location)
        fillMode: thumbnail.fillMode
        asynchronous: true
        sourceSize.width: width
        visible: status === Image.Ready
    }
    Icon {
        anchors.centerIn: parent
        visible: image.status !== Image.Ready
        name: thumbnail.fallbackIcon
        size: thumbnail.iconSize
        color: Theme.colors.textSecondary
    }
}
