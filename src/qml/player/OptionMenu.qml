pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvanel
import Corvanel.Components

// The menu of a choice's `options` with the current entry checked and in bold
// accent. Numbers count as current when they differ by less than sameValue.
AppMenu {
    id: menu

    property LabelledValueModel options
    property var current

    signal chosen(var value)

    function isCurrent(value: var): bool {
        if (typeof value === "number")
            return Math.abs(value - menu.current) < PlayerControlTexts.sameValue
        return value === menu.current
    }

    Repeater {
        model: menu.options
        delegate: CheckMenuItem {
            required property var value
            required property string label
            objectName: "optionEntry"
            text: label
            chosen: menu.isCurrent(value)
            onTriggered: menu.chosen(value)
        }
    }
}
