import QtQuick
import Corvanel

// A small dark label over a video preview; hidden without text.
Rectangle {
    id: tag

    property string text

    visible: text.length > 0
    width: label.implicitWidth + 10
    height: 18
    radius: Theme.radius.s
    color: Qt.rgba(0, 0, 0, 0.65)
    Text {
        id: label
        anchors.centerIn: parent
        text: tag.text
        color: "white"
        font.pixelSize: Theme.type.badge
        font.weight: Theme.weight.strong
    }
}
