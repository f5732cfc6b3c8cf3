import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Corvanel

ApplicationWindow {
    id: window

    required property VideoPlayerAppState appState

    objectName: "mainWindow"
    title: "Corvanel"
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
        focus: true
        // Keys the focused item leaves unused reach the window's shortcut bindings.
        Keys.onPressed: event => { event.accepted = window.appState.applyShortcut(event.key, event.modifiers) }

        Loader {
            id: screen
            objectName: "screenLoader"
            anchors.fill: parent
            sourceComponent: {
                switch (window.appState.screen) {
                case "home": return sectionScreen
                case "favorites": return sectionScreen
                case "history": return sectionScreen
                case "watchLater": return sectionScreen
                case "playlists": return playlistsScreen
                case "settings": return sectionScreen
                case "noVideo": return noVideo
                case "playerLoading": return playerLoading
                case "player": return playerScreen
                default: return sectionScreen
                }
            }
        }
    }

    // The components below reach the document's ids. Qt 6.4's Loader makes its item in a
    // context of its own, which a bound component (pragma ComponentBehavior: Bound)
    // refuses, so the check of that access is off here.
    // qmllint disable unqualified
    Component {
        id: sectionScreen
        SectionPlaceholder {
            objectName: window.appState.screen + "Screen"
            section: window.appState.librarySection
            refreshable: window.appState.refreshable
            onNavigate: index => window.appState.navigate(index)
            onRefresh: window.appState.refreshAll()
        }
    }
    Component {
        id: playlistsScreen
        PlaylistsScreen {
            appState: window.appState
            onNavigate: index => window.appState.navigate(index)
        }
    }
    Component {
        id: noVideo
        NoVideoPlaceholder {
            onNavigate: index => window.appState.navigate(index)
        }
    }
    Component {
        id: playerScreen
        PlayerScreen {
            appState: window.appState
            onNavigate: index => window.appState.navigate(index)
        }
    }
    Component {
        id: playerLoading
        Item {
            objectName: "playerLoading"
            BusyIndicator { anchors.centerIn: parent; running: true }
        }
    }

    // qmllint enable unqualified

    AutoNextCard {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 32
        visible: window.appState.autoNextCardShown
        playback: window.appState.playback
    }

    AppSnackBarView {}
    AppDialogs { playlists: window.appState.playlists }
}
