import QtQuick
import QtQuick.Controls
import Corvanel
import Corvanel.Components

// The brightness icon and, while the pointer is over it, a slider from 0 to 1.
Item {
    id: control

    property real brightness

    signal brightnessRequested(real value)

    readonly property bool open: hover.hovered || slider.pressed

    // The room of the open slider is kept while it is closed, so that opening it
    // never moves the buttons beside it.
    implicitWidth: 40 + 80 + row.spacing
    implicitHeight: 40

    HoverHandler { id: hover }

    Row {
        id: row
        height: parent.height
        spacing: Theme.spacing.xxs

        Icon {
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            name: "brightness_6"
            color: "white"
            HoverHandler { id: iconHover }
            ToolTip.visible: iconHover.hovered
            ToolTip.text: qsTr("Brightness")
            ToolTip.delay: 500
        }
        AppSlider {
            id: slider
            objectName: "playerBrightnessSlider"
            Accessible.name: qsTr("Brightness")
            anchors.verticalCenter: parent.verticalCenter
            width: 80
            opacity: control.open ? 1 : 0
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: 200 } }
            from: 0
            to: 1
            value: control.brightness
            onMoved: control.brightnessRequested(value)
        }
    }
}
