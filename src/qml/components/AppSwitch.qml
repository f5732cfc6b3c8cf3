import QtQuick
import QtQuick.Controls
import Corvanel

// A switch drawn from plain rectangles: the style's knob casts its shadow through a
// layer effect, which the software scene graph skips together with the knob.
Switch {
    id: control

    indicator: Rectangle {
        implicitWidth: 40
        implicitHeight: 22
        x: control.leftPadding + control.availableWidth - width
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: height / 2
        color: control.checked ? Theme.colors.accent : Theme.colors.surfaceVariant
        border.width: control.checked ? 0 : 1
        border.color: Theme.colors.outline
        opacity: control.enabled ? 1 : 0.38
        Behavior on color { ColorAnimation { duration: 120 } }

        Rectangle {
            objectName: "switchKnob"
            width: 16
            height: 16
            radius: Theme.radius.m
            y: 3
            x: control.checked ? parent.width - width - 3 : 3
            color: control.checked ? "white" : Theme.colors.outline
            Behavior on x { NumberAnimation { duration: 120 } }
        }
    }
}
