import QtQuick
import Corvanel

// Placeholder while a thumbnail is made: the neutral surface pulsing between 0.3 and
// 0.7 opacity over 1.5 s, with a faint icon in the middle.
Item {
    Rectangle {
        anchors.fill: parent
        color: Theme.colors.surfaceVariant
        SequentialAnimation on opacity {
            loops: Animation.Infinite
            NumberAnimation { from: 0.3; to: 0.7; duration: 1500; easing.type: Easing.InOutQuad }
            NumberAnimation { from: 0.7; to: 0.3; duration: 1500; easing.type: Easing.InOutQuad }
        }
    }
    Icon {
        anchors.centerIn: parent
        name: "movie_creation"
        size: Theme.iconSize.xxxl
        color: Theme.colors.textSecondary
        opacity: 0.35
    }
}
