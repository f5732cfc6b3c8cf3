pragma ComponentBehavior: Bound
import QtQuick
import Corvanel
import Corvanel.Components

// "Video Information": the rows the panels' state lists for the video.
DesktopCard {
    id: card

    required property PlayerPanelsState panels

    objectName: "videoInfoPanel"
    implicitHeight: rows.implicitHeight + 2 * padding

    Column {
        id: rows
        width: parent.width
        spacing: Theme.spacing.sm
        Text {
            text: qsTr("Video Information")
            color: Theme.colors.onSurface
            font.pixelSize: Theme.type.titleSmall
            font.weight: Theme.weight.strong
        }
        Repeater {
            model: card.panels.infoRows
            delegate: InfoRow {
                required property string label
                required property string value
                objectName: "infoRow_" + label
                width: rows.width
            }
        }
    }
}
