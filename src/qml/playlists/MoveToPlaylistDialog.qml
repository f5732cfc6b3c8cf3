pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvanel

// "Move to playlist": the other playlists of the same kind; choosing one moves the
// video, closing does nothing.
Dialog {
    id: dialog

    property int videoIndex: -1
    property var targets: []

    signal chosen(int index, int targetId)

    objectName: "moveToPlaylistDialog"
    title: qsTr("Move to playlist")
    modal: true
    anchors.centerIn: Overlay.overlay
    width: 360
    background: DialogPanel {}

    function ask(index, offered) {
        videoIndex = index
        targets = offered
        open()
    }

    contentItem: ListView {
        implicitHeight: Math.min(contentHeight, 320)
        clip: true
        model: dialog.targets
        delegate: ItemDelegate {
            required property var modelData
            width: ListView.view.width
            text: modelData.title
            onClicked: {
                dialog.chosen(dialog.videoIndex, modelData.id)
                dialog.close()
            }
        }
    }
}
