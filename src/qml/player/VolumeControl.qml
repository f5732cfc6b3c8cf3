import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Corvanel
import Corvanel.Components

// The mute button and, while the pointer is over the control, a slider from 0 to
// 200 % with its value; above 100 % both turn orange.
Item {
    id: control

    property real volumeFraction
    property bool muted
    property string tip

    signal toggleMute
    signal volumeRequested(real percent)

    readonly property bool open: hover.hovered || slider.pressed
    readonly property color loudColor: "#FFA726"
    readonly property real shownFraction: muted ? 0 : volumeFraction

    // The room of the open slider is kept while it is closed, so that opening it
    // never moves the buttons beside it.
    implicitWidth: mute.implicitWidth + 130 + 40 + 2 * row.spacing
    implicitHeight: 40

    HoverHandler { id: hover }

    Row {
        id: row
        height: parent.height
        spacing: Theme.spacing.xxs

        OverlayButton {
            id: mute
            objectName: "playerMuteButton"
            anchors.verticalCenter: parent.verticalCenter
            iconName: control.muted ? "volume_off" : control.volumeFraction > 1 ? "volume_up" : "volume_down"
            tip: control.tip
            onActivated: control.toggleMute()
        }
        AppSlider {
            id: slider
            objectName: "playerVolumeSlider"
            Accessible.name: qsTr("Volume")
            anchors.verticalCenter: parent.verticalCenter
            width: 130
            opacity: control.open ? 1 : 0
            visible: opacity > 0
            from: 0
            to: 2
            value: control.shownFraction
            Material.accent: control.shownFraction > 1 ? control.loudColor : Theme.colors.accent
            onMoved: control.volumeRequested(value * 100)
            Behavior on opacity { NumberAnimation { duration: 200 } }
        }
        Text {
            objectName: "playerVolumeText"
            anchors.verticalCenter: parent.verticalCenter
            visible: control.open
            text: ScreenShared.formatPercent(control.shownFraction)
            color: control.shownFraction > 1 ? control.loudColor : "white"
            font.pixelSize: Theme.type.label
        }
    }
}
