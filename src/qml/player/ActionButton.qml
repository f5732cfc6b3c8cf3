import QtQuick
import QtQuick.Controls
import Corvanel

// An outlined, rounded button with an icon that grows a little under the pointer.
Button {
    id: button

    property string iconName

    font.capitalization: Font.MixedCase
    font.pixelSize: 13
    scale: hovered ? 1.03 : 1
    Behavior on scale { NumberAnimation { duration: 150 } }
    // Qt's own press action leaves a button unclicked; assistive technology presses through this.
    Accessible.onPressAction: button.clicked()
    contentItem: Row {
        spacing: 6
        Icon {
            name: button.iconName
            size: 18
            color: Theme.colors.accent
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            text: button.text
            font: button.font
            color: Theme.colors.onSurface
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    background: Rectangle {
        implicitHeight: 38
        radius: 10
        color: button.down ? Theme.colors.surfaceVariant : "transparent"
        border.width: 1
        border.color: Theme.colors.outline
    }
}
