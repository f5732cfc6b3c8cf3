pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Corvanel

// An overlay button that opens a menu of the engine's tracks ([{id, label}]) with
// the active one checked; further entries go below the tracks.
OverlayButton {
    id: button

    property var tracks: []
    property string activeId
    default property alias extraItems: menu.contentData

    signal trackChosen(string id)

    onActivated: menu.open()

    Menu {
        id: menu
        y: -height - 4

        Repeater {
            model: button.tracks
            delegate: MenuItem {
                required property var modelData
                text: modelData.label
                checkable: true
                checked: modelData.id === button.activeId
                font.bold: checked
                Material.foreground: checked ? Theme.colors.accent : undefined
                onTriggered: button.trackChosen(modelData.id)
            }
        }
    }
}
