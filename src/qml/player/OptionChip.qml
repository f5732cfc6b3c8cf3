import QtQuick
import QtQuick.Controls
import Corvanel
import Corvanel.Components

// A chip of the control row showing the current choice; a click opens the menu of
// `options` (OptionMenu).
Button {
    id: chip

    property string tip
    required property LabelledValueModel options
    property var current

    signal chosen(var value)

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

    OptionMenu {
        id: menu
        y: -height - 4
        options: chip.options
        current: chip.current
        onChosen: value => chip.chosen(value)
    }
}
