pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvanel
import Corvanel.Components

// An overlay button that opens a menu of the engine's tracks with the active one
// checked; further entries go below the tracks.
OverlayButton {
    id: button

    required property TrackListModel tracks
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
                required property string trackId
                required property string label
                required property bool active
                objectName: "trackEntry"
                text: label
                chosen: active
                onTriggered: button.trackChosen(trackId)
            }
            onObjectAdded: (index, entry) => menu.insertItem(index, entry)
            onObjectRemoved: (index, entry) => menu.removeItem(entry)
        }
    }
}
