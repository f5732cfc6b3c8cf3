import QtQuick
import QtQuick.Controls
import Corvanel

// The outlined pill button beside FilledButton: icon and text in the tint on a thin
// tinted border, faintly filled while hovered. While busy a spinner takes the
// icon's place.
Button {
    id: button

    property string iconName
    property color tint: Theme.colors.accent
    property bool busy: false

    flat: true
    // A disabled button is dimmed, as the style's own buttons are.
    opacity: enabled ? 1 : 0.38
    font.capitalization: Font.MixedCase
    font.pixelSize: Theme.type.body
    font.weight: Theme.weight.emphasis
    leftPadding: Theme.spacing.xl
    rightPadding: Theme.spacing.xl
    // Qt's own press action leaves a button unclicked; assistive technology presses through this.
    Accessible.onPressAction: button.clicked()
    contentItem: Row {
        spacing: Theme.spacing.s
        Icon {
            visible: !button.busy && button.iconName.length > 0
            name: button.iconName
            size: Theme.iconSize.m
            color: button.tint
            anchors.verticalCenter: parent.verticalCenter
        }
        BusyIndicator {
            visible: button.busy
            running: visible
            width: 18
            height: 18
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            text: button.text
            font: button.font
            color: button.tint
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    background: Rectangle {
        implicitHeight: 40
        radius: height / 2
        color: Qt.rgba(button.tint.r, button.tint.g, button.tint.b, button.down ? 0.16 : button.hovered ? 0.08 : 0)
        border.width: 1
        border.color: Qt.rgba(button.tint.r, button.tint.g, button.tint.b, 0.5)
    }
}
