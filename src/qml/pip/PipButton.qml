import QtQuick
import QtQuick.Controls
import Corvanel
import Corvanel.Components

// A small round icon button of the picture-in-picture views, with an optional tooltip.
ToolButton {
    id: button

    property string iconName
    property string tip
    property color iconColor: "white"

    implicitWidth: 28
    implicitHeight: 28
    padding: Theme.spacing.xxxs
    contentItem: Icon { name: button.iconName; size: Theme.iconSize.m; color: button.iconColor }
    ToolTip.text: button.tip
    ToolTip.visible: button.tip.length > 0 && button.hovered
    ToolTip.delay: 500
    // Qt's own press action leaves a button unclicked; assistive technology presses through this.
    Accessible.onPressAction: button.clicked()
    Accessible.name: button.tip
}
