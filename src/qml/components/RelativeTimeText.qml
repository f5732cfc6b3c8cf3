import QtQuick
import Corvanel

// "5 min ago" (after an optional prefix), recomputed every ten seconds while shown.
Text {
    id: label

    property date time
    property string prefix
    property int tick: 0

    text: {
        tick
        return ScreenShared.relativeTimeText(time, prefix)
    }
    color: Theme.colors.textSecondary
    Timer {
        interval: ScreenShared.relativeTimeRefreshMs
        running: true
        repeat: true
        onTriggered: label.tick++
    }
}
