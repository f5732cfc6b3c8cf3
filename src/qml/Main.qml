import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Corvanel
import Corvanel.App
import Corvanel.Components
import Corvanel.Home
import Corvanel.Library
import Corvanel.Pip
import Corvanel.Player
import Corvanel.Playlists

ApplicationWindow {
    id: window

    required property VideoPlayerAppState appState

    objectName: "mainWindow"
    title: qsTr("Corvanel")
    width: 1280
    height: 800
    minimumWidth: 900
    minimumHeight: 600
    visible: false
    color: Theme.colors.pageBackground
    font.family: Theme.fontFamily
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.accent: Theme.colors.accent
    Material.primary: Theme.colors.accent
    Material.background: Theme.colors.surface
    Material.foreground: Theme.colors.onSurface

    FocusScope {
        id: content
        anchors.fill: parent
        // The window picture-in-picture view takes the whole window and the keys.
        focus: !window.appState.navigation.windowPipActive
        visible: !window.appState.navigation.windowPipActive
        // Keys the focused item leaves unused reach the action table.
        Keys.onPressed: event => {
            event.accepted = window.appState.actions.handleKey(event.key, event.modifiers, event.text,
                                                               event.isAutoRepeat)
        }

        Loader {
            id: screen

            // Whether the page's refresh reloads the library lists (a page may
            // reload on its own instead).
            property bool refreshesLists: false

            // Makes the page from its file with what it takes: a loaded item cannot
            // reach this document's ids.
            function show(page: int) {
                const app = window.appState
                switch (page) {
                case AppNavigation.Page.Home:
                    return load("../Home/HomeScreen.qml", { appState: app }, true)
                case AppNavigation.Page.Favorites:
                    return load("../Library/SavedVideosScreen.qml", {
                                    appState: app, kind: SavedVideosScreenState.Favorites, objectName: "favoritesScreen"
                                }, true)
                case AppNavigation.Page.History:
                    return load("../Library/RecentlyPlayedScreen.qml", { appState: app }, true)
                case AppNavigation.Page.WatchLater:
                    return load("../Library/SavedVideosScreen.qml", {
                                    appState: app, kind: SavedVideosScreenState.WatchLater, objectName: "watchLaterScreen"
                                }, true)
                case AppNavigation.Page.Playlists:
                    return load("../Playlists/PlaylistsScreen.qml", { appState: app }, false)
                case AppNavigation.Page.Settings:
                    return load("../Library/SettingsScreen.qml", { appState: app }, true)
                case AppNavigation.Page.NoVideo:
                    return load("../App/NoVideoPlaceholder.qml", {}, false)
                case AppNavigation.Page.PlayerLoading:
                    refreshesLists = false
                    sourceComponent = playerLoading
                    return
                case AppNavigation.Page.Player:
                    return load("../Player/PlayerScreen.qml", { appState: app }, false)
                }
            }
            function load(file: string, inputs: var, refreshes: bool) {
                refreshesLists = refreshes
                setSource(file, inputs)
            }

            objectName: "screenLoader"
            anchors.fill: parent
            Component.onCompleted: show(window.appState.screen)
        }
        Connections {
            target: window.appState
            function onScreenChanged() { screen.show(window.appState.screen) }
        }
        Connections {
            target: screen.item as DesktopShell
            function onNavigate(index: int) { window.appState.navigate(index) }
            function onRefresh() {
                if (screen.refreshesLists)
                    window.appState.lists.refreshAll()
            }
        }

        Loader {
            objectName: "floatingPipLoader"
            anchors.fill: parent
            // Made in the background once there is a player, so that the first switch
            // to the floating view costs no more than later ones.
            active: window.appState.playback.player !== null
            asynchronous: true
            visible: window.appState.navigation.pipActive && window.appState.playback.hasCurrentVideo
            Component.onCompleted: setSource("../App/FloatingPipArea.qml", { appState: window.appState })
        }
    }

    Component {
        id: playerLoading
        Item {
            objectName: "playerLoading"
            BusyIndicator { anchors.centerIn: parent; running: true }
        }
    }

    AutoNextCard {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spacing.xxxl
        // Over the player, above its control bar rather than on it.
        anchors.bottomMargin: window.appState.screen === AppNavigation.Page.Player ? 160 : 32
        visible: window.appState.playback.autoNextCardShown
        playback: window.appState.playback
    }

    // The ring around the control that the keyboard reached, for every control that
    // draws none of its own (the style's buttons show keyboard focus too faintly).
    Rectangle {
        id: keyboardFocusRing
        objectName: "keyboardFocusRing"

        // Any item may have the focus; only controls tell how they got it. Text
        // fields are no controls here: they show their focus themselves.
        readonly property var target: window.activeFocusItem
        readonly property bool shown: !!target && target.visualFocus === true

        function follow() {
            if (!shown)
                return
            const place = target.mapToItem(parent, 0, 0)
            x = place.x - 3
            y = place.y - 3
            width = target.width + 6
            height = target.height + 6
        }

        // Over the pop-ups while one is open (the overlay shows only then).
        parent: window.Overlay.overlay.visible ? window.Overlay.overlay : window.contentItem
        z: 1000
        visible: shown
        color: "transparent"
        radius: Theme.radius.m
        border.width: 2
        border.color: Theme.colors.accent
        onTargetChanged: follow()
        onShownChanged: follow()
        onParentChanged: follow()
        Connections {
            target: window
            enabled: keyboardFocusRing.shown
            // The control may move while it has the focus (a scrolling page).
            function onAfterAnimating() { keyboardFocusRing.follow() }
        }
    }

    // The software scene graph draws no layer effect, and the style's pop-up panels
    // (the toolkit's own file and folder pickers among them) vanish with their
    // shadow: there, every pop-up's panel is drawn plain.
    Connections {
        target: window.Overlay.overlay
        enabled: content.GraphicsInfo.api === GraphicsInfo.Software
        function onChildrenChanged() {
            const popups = window.Overlay.overlay.children
            for (let i = 0; i < popups.length; ++i) {
                const panel = popups[i].background
                if (panel && panel.layer)
                    panel.layer.enabled = false
            }
        }
    }

    AppSnackBarView {}
    AppDialogs {
        subtitles: window.appState.subtitles
        playlists: window.appState.playlists
    }

    Loader {
        objectName: "windowPipLoader"
        anchors.fill: parent
        active: window.appState.navigation.windowPipActive && window.appState.playback.hasCurrentVideo
                && window.appState.playback.player !== null
        focus: active
        Component.onCompleted: setSource("../Pip/WindowPipView.qml", { appState: window.appState })
    }
}
