import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvanel

// The bottom bar of both picture-in-picture views: a thin seek slider, and below it
// the position, "−10 s", play/pause, "+10 s" and the length.
Rectangle {
    id: bar

    required property PipViewState view
    required property PlayerActions actions
    // The window view names its play/pause button; the floating view does not.
    property bool playTips: false

    implicitHeight: column.implicitHeight + 8
    color: Qt.rgba(0, 0, 0, 0.54)

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.leftMargin: Theme.spacing.s
        anchors.rightMargin: Theme.spacing.s
        anchors.bottomMargin: Theme.spacing.xxs
        spacing: 0

        Slider {
            id: seek

            objectName: "pipSeekSlider"
            Accessible.name: qsTr("Position")
            Layout.fillWidth: true
            implicitHeight: 14
            padding: 0
            from: 0
            to: 1
            value: bar.view.sliderValue
            onPressedChanged: pressed ? bar.view.startDrag() : bar.view.endDrag(value)
            onMoved: bar.view.moveDrag(value)
            background: Item {
                y: seek.availableHeight / 2 - 1
                width: seek.availableWidth
                height: 2
                Rectangle { anchors.fill: parent; color: Qt.rgba(1, 1, 1, 0.24) }
                Rectangle {
                    width: seek.visualPosition * parent.width
                    height: parent.height
                    color: "#1E9FE0"
                }
            }
            handle: Rectangle {
                x: seek.visualPosition * (seek.availableWidth - width)
                y: seek.availableHeight / 2 - height / 2
                width: 8
                height: 8
                radius: Theme.radius.s
                color: "#1E9FE0"
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing.xxxs
            Text {
                objectName: "pipPositionText"
                text: ScreenShared.formatClock(bar.view.position)
                color: Qt.rgba(1, 1, 1, 0.6)
                font.pixelSize: Theme.type.label
            }
            Item { Layout.fillWidth: true }
            PipButton {
                objectName: "pipBackButton"
                iconName: "replay_10"
                tip: qsTr("−10 s")
                onClicked: bar.actions.trigger(PlayerActions.SeekBackward)
            }
            PipButton {
                objectName: "pipPlayButton"
                iconName: bar.view.playing ? "pause" : "play_arrow"
                tip: bar.playTips ? (bar.view.playing ? qsTr("Pause") : qsTr("Play")) : ""
                onClicked: bar.actions.trigger(PlayerActions.TogglePlay)
            }
            PipButton {
                objectName: "pipForwardButton"
                iconName: "forward_10"
                tip: qsTr("+10 s")
                onClicked: bar.actions.trigger(PlayerActions.SeekForward)
            }
            Item { Layout.fillWidth: true }
            Text {
                objectName: "pipLengthText"
                text: ScreenShared.formatClock(bar.view.length)
                color: Qt.rgba(1, 1, 1, 0.6)
                font.pixelSize: Theme.type.label
            }
        }
    }
}
