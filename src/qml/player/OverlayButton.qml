import QtQuick
import QtQuick.Controls
import Corvanel
import Corvanel.Components

// A round icon button of the video overlay with its tooltip. Without an action
// (`available` false) it is drawn dimmed and does nothing.
ToolButton {
    id: button

    property string iconName
    property string tip
    property bool available: true
    property real iconSize: Theme.iconSize.xl

    signal activated

    opacity: available ? 1 : 0.38
    hoverEnabled: true
    ToolTip.visible: hovered && tip.length > 0
    ToolTip.text: tip
    // Qt's own press action leaves a button unclicked; assistive technology presses through this.
    Accessible.onPressAction: button.clicked()
    Accessible.name: tip
    ToolTip.delay: 500
    contentItem: Icon { name: button.iconName; size: button.iconSize; color: "white" }
    onClicked: if (available) button.activated()
}
