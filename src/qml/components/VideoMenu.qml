import QtQuick
import QtQuick.Controls
import Corvanel

// The menu on one video of a list: Play, favorite, watch later, and for a file on
// this machine adding it to a playlist and showing it in its folder. One menu
// serves a whole list; `openFor` gives it the video. Entries given by the list go
// below these.
AppMenu {
    id: menu

    property VideoPlayerAppState appState
    // The list's row the menu is open for.
    property int row: -1

    // The list plays the video within its own queue.
    signal play

    // Opens for row `row`, whose video (from the list's state) is `video`, at
    // `x`, `y` of `item`.
    function openFor(row: int, video: videoItem, item: Item, x: real, y: real) {
        menu.row = row
        menuState.video = video
        popup(item, x, y)
    }

    objectName: "videoMenu"

    VideoMenuState {
        id: menuState
        playback: menu.appState?.playback ?? null
        dialogs: QmlDialogs
        onShowAppSnackBar: text => AppSnackBar.showAppSnackBar(text)
    }

    IconMenuItem {
        objectName: "videoMenuPlay"
        text: menuState.playLabel
        iconName: "play_arrow"
        onTriggered: menu.play()
    }
    IconMenuItem {
        objectName: "videoMenuFavorite"
        text: menuState.favoriteLabel
        iconName: menuState.favorite ? "favorite" : "favorite_border"
        onTriggered: menuState.toggleFavorite()
    }
    IconMenuItem {
        objectName: "videoMenuWatchLater"
        text: menuState.watchLaterLabel
        iconName: menuState.watchLater ? "watch_later" : "schedule"
        onTriggered: menuState.toggleWatchLater()
    }
    IconMenuItem {
        objectName: "videoMenuAddToPlaylist"
        visible: menuState.isLocalFile
        text: menuState.addToPlaylistLabel
        iconName: "playlist_add"
        onTriggered: menuState.addToPlaylist()
    }
    IconMenuItem {
        objectName: "videoMenuOpenLocation"
        visible: menuState.isLocalFile
        text: menuState.openFileLocationLabel
        iconName: "folder_open"
        onTriggered: menuState.openFileLocation()
    }
}
