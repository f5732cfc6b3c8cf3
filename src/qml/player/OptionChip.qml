pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvanel
import Corvanel.Components

// A chip of the control row showing the current choice; a click opens the menu of
// `options` with the current entry checked and in bold accent.
// Numbers count as current when they differ by less than sameValue.
Button {
    id: chip

    property string tip
    required property LabelledValueModel options
    property var current

    signal chosen(var value)

    function isCurrent(value: var): bool {
        if (typeof value === "number")
            return Math.abs(value - chip.current) < PlayerControlTexts.sameValue
        return value === chip.current
    }

    flat: true
    hoverEnabled: true
    font.pixelSize: Theme.type.bodySmall
    font.capitalization: Font.MixedCase
    implicitHeight: 32
    leftPadding: Theme.spacing.sm
    rightPadding: Theme.spacing.sm
    ToolTip.visible: hovered && !menu.visible
    ToolTip.text: tip
    ToolTip.delay: 500
    // Qt's own press action leaves a button unclicked; assistive technology presses through this.
    Accessible.onPressAction: chip.clicked()
    contentItem: Text {
        text: chip.text
        color: "white"
        font: chip.font
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: height / 2
        color: Qt.rgba(1, 1, 1, chip.hovered ? 0.22 : 0.12)
    }
    onClicked: menu.open()

    AppMenu {
        id: menu
        y: -height - 4

        Repeater {
            model: chip.options
            delegate: CheckMenuItem {
                required property var value
                required property string label
                text: label
                chosen: chip.isCurrent(value)
                onTriggered: chip.chosen(value)
            }
        }
    }
}
