pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvanel
import Corvanel.Components

// "Move to playlist": the other playlists of the same kind; choosing one moves the
// video, closing does nothing.
Dialog {
    id: dialog

    property int videoIndex: -1
    property PlaylistListModel targets

    signal chosen(int index, int targetId)

    objectName: "moveToPlaylistDialog"
    title: qsTr("Move to playlist")
    modal: true
    anchors.centerIn: Overlay.overlay
    width: 360
    background: DialogPanel {}

    function ask(index: int) {
        videoIndex = index
        open()
    }

    contentItem: ListView {
        implicitHeight: Math.min(contentHeight, 320)
        clip: true
        model: dialog.targets
        delegate: ItemDelegate {
            required property string title
            required property int playlistId
            width: ListView.view.width
            text: title
            onClicked: {
                dialog.chosen(dialog.videoIndex, playlistId)
                dialog.close()
            }
        }
    }
}
