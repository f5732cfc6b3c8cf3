import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvanel

// A plain row under the video: previous, play or pause, next, and a seek bar with
// the position and the duration.
Rectangle {
    id: row

    property bool playing
    property real position
    property real duration
    property bool hasNext
    property bool hasPrevious

    signal togglePlay
    signal seek(real seconds)
    signal next
    signal previous

    implicitHeight: 56
    color: Qt.rgba(0, 0, 0, 0.55)

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 16
        spacing: 4

        ToolButton {
            objectName: "playerPreviousButton"
            enabled: row.hasPrevious
            opacity: enabled ? 1 : 0.4
            contentItem: Icon { name: "skip_previous"; color: "white" }
            onClicked: row.previous()
        }
        ToolButton {
            objectName: "playerPlayButton"
            contentItem: Icon { name: row.playing ? "pause" : "play_arrow"; color: "white" }
            onClicked: row.togglePlay()
        }
        ToolButton {
            objectName: "playerNextButton"
            enabled: row.hasNext
            opacity: enabled ? 1 : 0.4
            contentItem: Icon { name: "skip_next"; color: "white" }
            onClicked: row.next()
        }
        Text {
            objectName: "playerPositionText"
            text: ScreenShared.formatClock(row.position)
            color: "white"
            font.pixelSize: 12
        }
        AppSlider {
            id: seekBar

            objectName: "playerSeekBar"
            Layout.fillWidth: true
            from: 0
            to: Math.max(row.duration, 0.001)
            enabled: row.duration > 0
            onMoved: row.seek(value)
        }
        // Follows playback except while the user holds the handle.
        Binding {
            target: seekBar
            property: "value"
            value: row.position
            when: !seekBar.pressed
        }
        Text {
            objectName: "playerDurationText"
            text: ScreenShared.formatClock(row.duration)
            color: "white"
            font.pixelSize: 12
        }
    }
}
