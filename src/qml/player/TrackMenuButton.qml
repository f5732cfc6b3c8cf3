pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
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

    AppMenu {
        id: menu
        y: -height - 4

        // Inserted at the top as the tracks arrive, above the entries given by the
        // user of the button, which the menu holds from the start.
        Instantiator {
            model: button.tracks
            delegate: CheckMenuItem {
                required property var modelData
                objectName: "trackEntry"
                text: modelData.label
                chosen: modelData.id === button.activeId
                onTriggered: button.trackChosen(modelData.id)
            }
            onObjectAdded: (index, entry) => menu.insertItem(index, entry)
            onObjectRemoved: (index, entry) => menu.removeItem(entry)
        }
    }
}
