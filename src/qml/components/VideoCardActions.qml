import QtQuick
import Corvanel

// A card's actions as chips in a centred, wrapping row.
Item {
    id: cardActions

    property var actions: [] // [{icon, label, isPrimary, onTap}]
    readonly property int count: repeater.count

    implicitHeight: flow.implicitHeight
    Flow {
        id: flow
        width: Math.min(parent.width, implicitWidthOfChips)
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.spacing.xs
        readonly property real implicitWidthOfChips: {
            let w = 0
            for (let i = 0; i < repeater.count; ++i)
                w += repeater.itemAt(i).implicitWidth + (i > 0 ? spacing : 0)
            return w
        }
        Repeater {
            id: repeater
            model: cardActions.actions
            ActionChip {
                required property var modelData
                action: modelData
            }
        }
    }
}
