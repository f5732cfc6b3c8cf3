pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvanel
import Corvanel.Components

// An opened playlist: back, title, count and "Play All" over its videos in order.
// A video's handle drags it to another place in the list.
Item {
    id: view

    required property double playlistId
    required property VideoPlayerAppState appState

    signal back
    signal changed

    objectName: "playlistDetailView"

    PlaylistDetailState {
        id: detail
        playlists: view.appState.playlists
        resolver: view.appState.resolver
        playlistId: view.playlistId
        onChanged: view.changed()
        onShowAppSnackBar: text => AppSnackBar.showAppSnackBar(text)
        onMoveTargetsOffered: index => moveDialog.ask(index)
    }

    Row {
        id: header
        x: 32
        y: 24
        width: parent.width - 64
        height: 64
        spacing: Theme.spacing.m
        BackButton {
            objectName: "backToPlaylistsButton"
            anchors.verticalCenter: parent.verticalCenter
            tip: qsTr("Back to Playlists")
            onClicked: view.back()
        }
        Column {
            width: parent.width - 200
            anchors.verticalCenter: parent.verticalCenter
            Text {
                objectName: "detailTitle"
                width: parent.width
                text: detail.title
                color: Theme.colors.onSurface
                font.pixelSize: Theme.type.headlineLarge
                font.weight: Theme.weight.strong
                elide: Text.ElideRight
            }
            Text {
                objectName: "detailCount"
                text: qsTr("%1 videos").arg(detail.videos.count)
                color: Theme.colors.textSecondary
                font.pixelSize: Theme.type.bodySmall
            }
        }
        FilledButton {
            objectName: "playAllButton"
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Play All")
            iconName: "play_arrow"
            enabled: !detail.loading && detail.videos.count > 0
            onClicked: detail.play(0)
        }
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: detail.loading
        running: visible
    }
    EmptyStateView {
        anchors.fill: parent
        anchors.topMargin: header.y + header.height
        visible: !detail.loading && detail.videos.count === 0
        title: qsTr("No videos in this playlist")
        message: qsTr("Use \"Add to Playlist\" on any local video to add it here.")
        icon: "playlist_add"
    }

    ListView {
        id: list
        objectName: "playlistVideoList"
        anchors.fill: parent
        anchors.topMargin: header.y + header.height + 12
        anchors.leftMargin: Theme.spacing.xxxl
        anchors.rightMargin: Theme.spacing.xxxl
        visible: !detail.loading && detail.videos.count > 0
        model: detail.videos
        spacing: Theme.spacing.s
        clip: true
        reuseItems: true
        cacheBuffer: 400
        ScrollBar.vertical: ScrollBar {}
        moveDisplaced: Transition { NumberAnimation { properties: "y"; duration: 120 } }
        delegate: PlaylistVideoTile {
            id: tile
            width: list.width
            thumbnailService: view.appState.thumbnailService
            onPlay: detail.play(tile.index)
            onMenuRequested: (item, x, y) => videoMenu.openFor(tile.index, detail.videoAt(tile.index), item, x, y)
            onDropped: (from, to) => detail.moveRow(from, to)
            listView: list
        }
    }

    VideoMenu {
        id: videoMenu
        appState: view.appState
        onPlay: detail.play(row)
        MenuSeparator {}
        IconMenuItem {
            text: qsTr("Move to playlist")
            iconName: "playlist_play"
            onTriggered: detail.requestMove(videoMenu.row)
        }
        IconMenuItem {
            objectName: "removeItem"
            text: qsTr("Remove")
            iconName: "delete"
            onTriggered: detail.removeAt(videoMenu.row)
        }
    }

    MoveToPlaylistDialog {
        id: moveDialog
        targets: detail.moveTargets
        onChosen: (index, targetId) => detail.moveToPlaylist(index, targetId)
    }
}
