import QtQuick
import QtQuick.Controls
import Corvanel
import Corvanel.Components

// A playlist: its 16:9 cover with the delete button and the video count, and its
// title. A local playlist without a thumbnail shows its first video's.
Item {
    id: card

    required property int playlistId
    required property string title
    required property string thumbnail
    required property int totalVideos
    required property bool isLocal
    required property string coverVideo
    property ThumbnailService thumbnailService

    signal opened
    signal deleteRequested

    Accessible.role: Accessible.ListItem
    Accessible.name: card.title
    Accessible.onPressAction: card.opened()

    objectName: "playlistCard_" + title
    width: 260
    height: cover.height + titleText.implicitHeight + 10

    Item {
        id: cover
        width: parent.width
        height: width * 9 / 16

        ThumbnailImage {
            anchors.fill: parent
            visible: card.thumbnail.length > 0 || !card.isLocal || card.coverVideo.length === 0
            location: card.thumbnail
            fallbackIcon: "playlist_play"
            radius: Theme.radius.l
        }
        VideoFilePreview {
            anchors.fill: parent
            visible: !(card.thumbnail.length > 0 || !card.isLocal || card.coverVideo.length === 0)
            videoPath: card.coverVideo
            thumbnailService: card.thumbnailService
        }
        Rectangle {
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            anchors.margins: Theme.spacing.s
            width: badge.implicitWidth + 16
            height: 26
            radius: Theme.radius.sm
            color: Qt.rgba(0, 0, 0, 0.75)
            Row {
                id: badge
                anchors.centerIn: parent
                spacing: Theme.spacing.xxs
                Icon { name: "playlist_play"; size: Theme.iconSize.s; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                Text { text: card.totalVideos; color: "white"; font.pixelSize: Theme.type.label; anchors.verticalCenter: parent.verticalCenter }
            }
        }
        TapHandler { onTapped: card.opened() }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        RoundButton {
            objectName: "deletePlaylistButton"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: Theme.spacing.xs
            width: 36
            height: 36
            background: Rectangle { radius: height / 2; color: Qt.rgba(0, 0, 0, 0.6) }
            contentItem: Icon { name: "delete"; size: Theme.iconSize.m; color: "white" }
            Accessible.name: qsTr("Delete playlist")
            onClicked: card.deleteRequested()
        }
    }
    Text {
        id: titleText
        anchors.top: cover.bottom
        anchors.topMargin: Theme.spacing.s
        width: parent.width
        text: card.title
        color: Theme.colors.onSurface
        font.pixelSize: Theme.type.body
        font.weight: Theme.weight.emphasis
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        TapHandler { onTapped: card.opened() }
    }
}
