import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvanel

// The position clock, the seek bar (a fraction of the duration) and the duration.
RowLayout {
    id: seekRow

    property real position
    property real duration
    property string durationLabel

    signal seek(real fraction)

    spacing: 8

    Text {
        objectName: "playerPositionText"
        text: ScreenShared.formatClock(seekRow.position)
        color: "white"
        font.pixelSize: 12
    }
    AppSlider {
        id: bar
        objectName: "playerSeekBar"
        Layout.fillWidth: true
        from: 0
        to: 1
        onMoved: seekRow.seek(value)
    }
    // Follows playback except while the user holds the handle.
    Binding {
        target: bar
        property: "value"
        value: seekRow.duration > 0 ? Math.min(Math.max(seekRow.position / seekRow.duration, 0), 1) : 0
        when: !bar.pressed
    }
    Text {
        objectName: "playerDurationText"
        text: seekRow.durationLabel
        color: "white"
        font.pixelSize: 12
    }
}
