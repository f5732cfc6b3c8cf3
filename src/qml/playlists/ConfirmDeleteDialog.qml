import QtQuick
import QtQuick.Controls
import Corvanel
import Corvanel.Components

// "Delete Playlist?": only "Delete" goes on.
Dialog {
    id: dialog

    property int playlistId: -1

    signal confirmed(int playlistId)

    objectName: "deletePlaylistDialog"
    title: qsTr("Delete Playlist?")
    modal: true
    anchors.centerIn: Overlay.overlay
    width: 440
    background: DialogPanel {}

    function ask(id) {
        playlistId = id
        open()
    }

    contentItem: Text {
        text: qsTr("This removes the playlist from Corvanel. The videos stay on YouTube / your disk.")
        color: Theme.colors.onSurface
        font.pixelSize: Theme.type.body
        wrapMode: Text.Wrap
    }
    footer: Row {
        layoutDirection: Qt.RightToLeft
        spacing: Theme.spacing.s
        padding: Theme.spacing.l
        FilledButton {
            objectName: "confirmDeleteButton"
            text: qsTr("Delete")
            onClicked: {
                dialog.confirmed(dialog.playlistId)
                dialog.close()
            }
        }
        Button { text: qsTr("Cancel"); flat: true; font.capitalization: Font.MixedCase; onClicked: dialog.close() }
    }
}
