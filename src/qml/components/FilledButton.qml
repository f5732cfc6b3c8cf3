import QtQuick
import QtQuick.Controls
import Corvanel

// The accent-filled button: white icon and text on #1E9FE0.
Button {
    id: button

    property string iconName

    // A disabled button is dimmed, as the style's own buttons are.
    opacity: enabled ? 1 : 0.38
    font.capitalization: Font.MixedCase
    font.pixelSize: Theme.type.body
    font.weight: Theme.weight.emphasis
    leftPadding: Theme.spacing.xl
    rightPadding: Theme.spacing.xl
    topPadding: Theme.spacing.sm
    bottomPadding: Theme.spacing.sm
    // Qt's own press action leaves a button unclicked; assistive technology presses through this.
    Accessible.onPressAction: button.clicked()
    contentItem: Row {
        spacing: Theme.spacing.s
        Icon {
            visible: button.iconName.length > 0
            name: button.iconName
            size: Theme.iconSize.m
            color: Theme.colors.onFilledButton
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            text: button.text
            font: button.font
            color: Theme.colors.onFilledButton
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    background: Rectangle {
        implicitHeight: 40
        radius: height / 2
        color: Theme.colors.filledButton
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: "white"
            opacity: button.down ? 0.18 : button.hovered ? 0.08 : 0
        }
    }
}
