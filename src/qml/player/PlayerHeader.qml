import QtQuick
import QtQuick.Controls
import Corvanel

// The bar above the video: the way back and the title of the video.
Rectangle {
    id: header

    property string title

    signal back

    implicitHeight: 48
    color: Theme.colors.surface

    ToolButton {
        id: backButton

        objectName: "playerBackButton"
        anchors.left: parent.left
        anchors.leftMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        contentItem: Icon { name: "arrow_back"; size: 22 }
        onClicked: header.back()
    }

    Text {
        objectName: "playerTitle"
        anchors.left: backButton.right
        anchors.leftMargin: 8
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        text: header.title
        elide: Text.ElideRight
        font.pixelSize: 16
        font.weight: Font.DemiBold
        color: Theme.colors.onSurface
    }
}
