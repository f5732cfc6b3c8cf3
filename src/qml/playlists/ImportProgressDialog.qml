import QtQuick
import QtQuick.Controls
import Corvanel

// "Fetching playlist…" with the count of videos found so far; it closes when the
// import ends and cannot be dismissed otherwise.
Popup {
    id: dialog

    property int count: 0

    objectName: "importProgressDialog"
    modal: true
    closePolicy: Popup.NoAutoClose
    anchors.centerIn: Overlay.overlay
    padding: 24
    background: DialogPanel {}

    Row {
        spacing: 20
        BusyIndicator { running: dialog.visible; anchors.verticalCenter: parent.verticalCenter }
        Column {
            spacing: 6
            anchors.verticalCenter: parent.verticalCenter
            Text {
                text: qsTr("Fetching playlist…")
                color: Theme.colors.onSurface
                font.pixelSize: 16
                font.weight: Font.Bold
            }
            Text {
                objectName: "importCountText"
                text: dialog.count === 0 ? qsTr("Contacting YouTube…") : qsTr("%1 videos found").arg(dialog.count)
                color: Theme.colors.onSurface
                font.pixelSize: 14
            }
            Text {
                text: qsTr("This can take a few seconds for large playlists.")
                color: Theme.colors.textSecondary
                font.pixelSize: 12
                font.italic: true
            }
        }
    }
}
