import QtQuick
import QtQuick.Controls
import Corvanel
import Corvanel.Components

// "New Playlist": a name box; "Create" or Enter gives the name.
Dialog {
    id: dialog

    signal named(string name)

    objectName: "newPlaylistDialog"
    title: qsTr("New Playlist")
    modal: true
    anchors.centerIn: Overlay.overlay
    width: 400
    background: DialogPanel {}

    function ask() {
        field.text = ""
        open()
        field.forceActiveFocus()
    }
    function finish() {
        dialog.named(field.text)
        close()
    }

    TextField {
        id: field
        objectName: "playlistNameField"
        width: dialog.availableWidth
        placeholderText: qsTr("Playlist name")
        Accessible.name: placeholderText
        onAccepted: dialog.finish()
    }
    footer: Row {
        layoutDirection: Qt.RightToLeft
        spacing: Theme.spacing.s
        padding: Theme.spacing.l
        FilledButton { objectName: "createButton"; text: qsTr("Create"); onClicked: dialog.finish() }
        Button { text: qsTr("Cancel"); flat: true; font.capitalization: Font.MixedCase; onClicked: dialog.close() }
    }
}
