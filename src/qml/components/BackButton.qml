import QtQuick
import QtQuick.Controls
import Corvanel

// The arrow that leads back from a page, its destination named in the tooltip.
RoundButton {
    id: button

    property string tip

    flat: true
    contentItem: Icon { name: "arrow_back"; size: Theme.iconSize.l; color: Theme.colors.onSurface }
    ToolTip.visible: button.hovered
    ToolTip.text: button.tip
    // Qt's own press action leaves a button unclicked; assistive technology presses through this.
    Accessible.onPressAction: button.clicked()
    Accessible.name: button.tip
}
