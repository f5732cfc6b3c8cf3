import QtQuick
import QtQuick.Controls
import Corvanel
import Corvanel.Components

// "Fetching playlist…" with the count of videos found so far; it closes when the
// import ends and cannot be dismissed otherwise.
Popup {
    id: dialog

    property int count: 0

    objectName: "importProgressDialog"
    modal: true
    closePolicy: Popup.NoAutoClose
    anchors.centerIn: Overlay.overlay
    padding: Theme.spacing.xxl
    background: DialogPanel {}

    Row {
        spacing: Theme.spacing.xl
        BusyIndicator { running: dialog.visible; anchors.verticalCenter: parent.verticalCenter }
        Column {
            spacing: Theme.spacing.xs
            anchors.verticalCenter: parent.verticalCenter
            Text {
                text: qsTr("Fetching playlist…")
                color: Theme.colors.onSurface
                font.pixelSize: Theme.type.titleSmall
                font.weight: Theme.weight.strong
            }
            Text {
                objectName: "importCountText"
                text: dialog.count === 0 ? qsTr("Contacting YouTube…") : qsTr("%1 videos found").arg(dialog.count)
                color: Theme.colors.onSurface
                font.pixelSize: Theme.type.body
            }
            Text {
                text: qsTr("This can take a few seconds for large playlists.")
                color: Theme.colors.textSecondary
                font.pixelSize: Theme.type.label
                font.italic: true
            }
        }
    }
}
