import QtQuick
import QtQuick.Controls
import Corvanel

// Slider with the accent track and thumb and an accent overlay at 12 % around the
// thumb while it is hovered or held.
Slider {
    id: slider

    background: Item {
        x: slider.leftPadding
        y: slider.topPadding + slider.availableHeight / 2 - height / 2
        implicitWidth: 200
        implicitHeight: 4
        width: slider.availableWidth
        height: 4
        Rectangle {
            anchors.fill: parent
            radius: Theme.radius.xs
            color: Qt.rgba(Theme.colors.sliderActive.r, Theme.colors.sliderActive.g, Theme.colors.sliderActive.b, 0.24)
        }
        Rectangle {
            width: slider.visualPosition * parent.width
            height: parent.height
            radius: Theme.radius.xs
            color: Theme.colors.sliderActive
        }
    }
    handle: Item {
        x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
        y: slider.topPadding + slider.availableHeight / 2 - height / 2
        implicitWidth: 20
        implicitHeight: 20
        Rectangle {
            anchors.centerIn: parent
            width: 40
            height: 40
            radius: width / 2
            color: Theme.colors.sliderOverlay
            visible: slider.pressed || slider.hovered
        }
        Rectangle {
            anchors.fill: parent
            radius: Theme.radius.ml
            color: Theme.colors.sliderActive
        }
    }
}
