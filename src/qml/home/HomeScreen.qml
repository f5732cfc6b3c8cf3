pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvanel
import Corvanel.Components

// The first screen: the product heading, the two-section selector, the section
// shown (the local library or the link box) and the videos of that section left
// unfinished. Files, folders or links dropped anywhere on it play as one queue.
DesktopShell {
    id: screen

    required property VideoPlayerAppState appState

    objectName: "homeScreen"
    selectedIndex: AppNavigation.Home
    refreshable: true

    HomeScreenState {
        id: homeState

        playback: screen.appState.playback
        resolver: screen.appState.resolver
        dialogs: QmlDialogs
        continueWatching: screen.appState.lists.continueWatching
        sections.shown: screen.appState.navigation.homeSection
        onShowAppSnackBar: text => AppSnackBar.showAppSnackBar(text)
        onImportPlaylistRequested: url => screen.appState.playlists.importAndPlayPlaylist(url)
    }
    Connections {
        target: homeState.sections
        function onSwitched(section: int) { screen.appState.navigation.homeSection = section }
        function onShownChanged() { section.load() }
        function onFadeOutRequested() { fadeOut.start() }
        function onFadeInRequested() { fadeIn.restart() }
    }

    Flickable {
        id: page
        objectName: "homePage"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 28 + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: 32
            y: 28
            width: page.width - 64
            spacing: Theme.spacing.xxl

            HomeHeader { Layout.fillWidth: true }

            HomeSectionSelector {
                Layout.fillWidth: true
                currentSection: homeState.sections.shown
                onSectionChosen: section => homeState.sections.switchTo(section)
            }

            Loader {
                id: section

                readonly property bool local: homeState.sections.shown === HomeScreenState.LocalStorage

                // The section is made from its file with its inputs: a loaded item
                // cannot reach this document's ids.
                function load() {
                    if (local)
                        setSource("LocalLibraryPanel.qml", {
                                      scanService: screen.appState.scanService,
                                      thumbnailService: screen.appState.thumbnailService,
                                      appState: screen.appState
                                  })
                    else
                        setSource("OnlineVideoSection.qml", { home: homeState })
                }

                objectName: "homeSection"
                Layout.fillWidth: true
                Layout.preferredHeight: local ? Math.max(620, (item as LocalLibraryPanel)?.preferredHeight ?? 0)
                                              : implicitHeight
                opacity: 0
                Component.onCompleted: load()
                onLoaded: {
                    const panel = item as LocalLibraryPanel
                    if (panel)
                        homeState.libraryPanel = panel.panelState
                }
            }

            ColumnLayout {
                objectName: "continueWatchingRow"
                Layout.fillWidth: true
                spacing: Theme.spacing.l
                visible: homeState.filteredContinueWatching.count > 0

                SectionHeader {
                    title: qsTr("Continue Watching")
                    subtitle: qsTr("Pick up where you left off")
                }
                ListView {
                    objectName: "continueWatchingList"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 330
                    orientation: ListView.Horizontal
                    spacing: Theme.spacing.l
                    clip: true
                    model: homeState.filteredContinueWatching
                    delegate: ContinueWatchingCard {
                        id: continueCard
                        thumbnailService: screen.appState.thumbnailService
                        height: 330 - 16
                        onContinueClicked: homeState.continueWatchingAt(continueCard.index)
                    }
                }
            }
        }
    }

    NumberAnimation {
        id: fadeOut
        target: section
        property: "opacity"
        to: 0
        duration: 220
        onFinished: homeState.sections.finish()
    }
    NumberAnimation {
        id: fadeIn
        target: section
        property: "opacity"
        from: 0
        to: 1
        duration: 220
        easing.type: Easing.OutCubic
    }
    Component.onCompleted: fadeIn.start()

    DropArea {
        objectName: "homeDropArea"
        anchors.fill: parent
        onEntered: PlayerWarmUp.expectPlayback()
        onDropped: drop => {
            if (!drop.hasUrls)
                return
            homeState.playDropped(drop.urls)
            drop.accept(Qt.CopyAction)
        }
    }
}
