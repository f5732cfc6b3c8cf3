import QtQuick
import QtQuick.Controls
import Corvanel
import Corvanel.Components

// "Actions": favorite, watch later, and for a file on this machine adding it to a
// playlist and showing it in its folder; a screenshot of the frame; the floating
// view keeps it playing.
DesktopCard {
    id: card

    required property PlayerPanelsState panels

    signal minimize
    signal screenshot

    objectName: "actionsPanel"
    implicitHeight: content.implicitHeight + 2 * padding

    Column {
        id: content
        width: parent.width
        spacing: Theme.spacing.sm
        Text {
            text: qsTr("Actions")
            color: Theme.colors.onSurface
            font.pixelSize: Theme.type.titleSmall
            font.weight: Theme.weight.strong
        }
        Flow {
            width: parent.width
            spacing: Theme.spacing.s
            ActionButton {
                objectName: "favoriteAction"
                text: card.panels.favorite ? qsTr("Remove Favorite") : qsTr("Favorite")
                widestText: qsTr("Remove Favorite")
                iconName: card.panels.favorite ? "favorite" : "favorite_border"
                onClicked: card.panels.pressFavorite()
            }
            ActionButton {
                objectName: "watchLaterAction"
                text: card.panels.watchLater ? qsTr("Remove Watch Later") : qsTr("Watch Later")
                widestText: qsTr("Remove Watch Later")
                iconName: card.panels.watchLater ? "watch_later" : "schedule"
                onClicked: card.panels.pressWatchLater()
            }
            ActionButton {
                objectName: "addToPlaylistAction"
                visible: card.panels.isLocalFile
                text: qsTr("Add to Playlist")
                iconName: "playlist_add"
                onClicked: card.panels.addToPlaylist()
            }
            ActionButton {
                objectName: "openLocationAction"
                visible: card.panels.isLocalFile
                text: qsTr("Open File Location")
                iconName: "folder_open"
                onClicked: card.panels.openFileLocation()
            }
            ActionButton {
                objectName: "screenshotAction"
                text: qsTr("Save Screenshot")
                iconName: "photo_camera"
                hoverEnabled: true
                ToolTip.visible: hovered
                ToolTip.delay: 500
                ToolTip.text: qsTr("Save the frame as a picture (%1)").arg(PlayerControlTexts.keyName(PlayerActions.Screenshot))
                onClicked: card.screenshot()
            }
            ActionButton {
                objectName: "pipAction"
                text: qsTr("Picture-in-Picture")
                iconName: "picture_in_picture_alt"
                onClicked: card.minimize()
            }
        }
    }
}
