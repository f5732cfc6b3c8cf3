import QtQuick
import QtQuick.Controls
import Corvanel

// The small "More" button that opens the menu of what it sits on.
RoundButton {
    id: button

    flat: true
    implicitWidth: 36
    implicitHeight: 36
    padding: 0
    contentItem: Icon { name: "more_vert"; size: Theme.iconSize.ml; color: Theme.colors.onSurface }
    ToolTip.visible: button.hovered
    ToolTip.text: qsTr("More")
    Accessible.name: qsTr("More")
    // Qt's own press action leaves a button unclicked; assistive technology presses through this.
    Accessible.onPressAction: button.clicked()
}
