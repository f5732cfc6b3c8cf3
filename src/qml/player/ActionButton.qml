import QtQuick
import QtQuick.Controls
import Corvanel

// An outlined, rounded button with an icon that grows a little under the pointer.
Button {
    id: button

    property string iconName
    // The longest label the button can show. It is always as wide as that, so a
    // change of label moves no button of its row.
    property string widestText

    font.capitalization: Font.MixedCase
    font.pixelSize: 13
    scale: hovered ? 1.03 : 1
    Behavior on scale { NumberAnimation { duration: 150 } }
    // Qt's own press action leaves a button unclicked; assistive technology presses through this.
    Accessible.onPressAction: button.clicked()
    contentItem: Item {
        implicitWidth: icon.width + content.spacing + Math.max(label.implicitWidth, widest.implicitWidth)
        implicitHeight: content.implicitHeight
        Row {
            id: content
            anchors.centerIn: parent
            spacing: 6
            Icon {
                id: icon
                name: button.iconName
                size: 18
                color: Theme.colors.accent
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                id: label
                text: button.text
                font: button.font
                color: Theme.colors.onSurface
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        Text {
            id: widest
            visible: false
            text: button.widestText
            font: button.font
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
