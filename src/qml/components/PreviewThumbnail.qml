import QtQuick
import Corvanel

// A video preview's picture, or the video's file icon where the picture fails to load.
Item {
    id: thumbnail

    property url source
    property string fileName

    Image {
        id: image
        objectName: "thumbnailImage"
        anchors.fill: parent
        source: thumbnail.source
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        sourceSize.width: width
        visible: status === Image.Ready
    }
    FileIconFallback {
        anchors.fill: parent
        fileName: thumbnail.fileName
        visible: image.status === Image.Error
    }
}
