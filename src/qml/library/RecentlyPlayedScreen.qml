pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Corvanel
import Corvanel.Components

// The "History" section: search, time filter chips, and the played videos as a
// table on wide windows or compact cards on narrow ones.
DesktopShell {
    id: screen

    required property VideoPlayerAppState appState
    readonly property string currentVideoId: appState.playback.progressingVideoId
    readonly property real currentProgress: appState.playback.liveProgress

    objectName: "historyScreen"
    selectedIndex: AppNavigation.History
    refreshable: true

    RecentlyPlayedScreenState {
        id: history
        videos: screen.appState.lists.recentlyPlayed
        playback: screen.appState.playback
        store: screen.appState.store
        dialogs: QmlDialogs
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.spacing.xxxl
        spacing: Theme.spacing.xl

        SectionHeader {
            Layout.fillWidth: true
            title: qsTr("History")
            subtitle: qsTr("Your playback history")
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing.m
            SearchField {
                id: search
                objectName: "historySearch"
                Layout.fillWidth: true
                placeholderText: qsTr("Search history...")
                onTextEdited: history.query = text
            }
            Repeater {
                model: history.timeFilterLabels
                delegate: Rectangle {
                    id: chip
                    required property string modelData
                    required property int index
                    readonly property bool selected: history.timeFilter === index
                    objectName: "timeFilter" + index
                    implicitWidth: chipLabel.implicitWidth + 28
                    implicitHeight: 36
                    radius: height / 2
                    color: selected ? Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.16)
                                    : "transparent"
                    border.width: 1
                    border.color: selected ? Theme.colors.accent : Theme.colors.outlineVariant
                    Text {
                        id: chipLabel
                        anchors.centerIn: parent
                        text: chip.modelData
                        color: chip.selected ? Theme.colors.accent : Theme.colors.onSurface
                        font.pixelSize: Theme.type.bodySmall
                        font.weight: chip.selected ? Theme.weight.emphasis : Theme.weight.regular
                    }
                    TapHandler { onTapped: history.timeFilter = chip.index }
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                }
            }
        }

        Item {
            id: body
            Layout.fillWidth: true
            Layout.fillHeight: true

            EmptyStateView {
                objectName: "historyEmpty"
                anchors.fill: parent
                visible: history.filteredVideos.count === 0
                title: qsTr("No Recent Videos")
                message: qsTr("Videos you watch will appear here.")
                icon: "history"
            }
            // The table on windows wider than the threshold, else the cards. The
            // hidden layout's list has no model, so it builds no delegates.
            DesktopCard {
                id: table
                objectName: "historyTable"
                anchors.fill: parent
                padding: 0
                visible: history.filteredVideos.count > 0 && history.showsTable(screen.width)
                ColumnLayout {
                    anchors.fill: parent
                    spacing: 0
                    RowLayout {
                        Layout.fillWidth: true
                        Layout.leftMargin: Theme.spacing.l
                        Layout.rightMargin: Theme.spacing.l
                        Layout.topMargin: Theme.spacing.ml
                        Layout.bottomMargin: Theme.spacing.ml
                        spacing: Theme.spacing.m
                        Repeater {
                            model: [[qsTr("Thumbnail"), 2], [qsTr("Title"), 4], [qsTr("Last Played"), 2], [qsTr("Progress"), 3], [qsTr("Duration"), 1]]
                            delegate: Text {
                                required property var modelData
                                Layout.preferredWidth: modelData[1]
                                Layout.fillWidth: true
                                text: modelData[0]
                                color: Theme.colors.textSecondary
                                font.pixelSize: Theme.type.bodySmall
                                font.weight: Theme.weight.emphasis
                            }
                        }
                        // Above the rows' "More" buttons.
                        Item { Layout.preferredWidth: 36 }
                    }
                    Rectangle { Layout.fillWidth: true; height: 1; color: Theme.colors.outlineVariant }
                    ListView {
                        objectName: "historyRows"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        clip: true
                        model: table.visible ? history.filteredVideos : null
                        reuseItems: true
                        delegate: HistoryTableRow {
                            required property int index
                            width: ListView.view.width
                            isCurrent: video.id === screen.currentVideoId
                            shownProgress: isCurrent ? screen.currentProgress : video.progress
                            thumbnailService: screen.appState.thumbnailService
                            onTapped: history.openVideo(index)
                            onMenuRequested: (item, x, y) => videoMenu.openFor(index, history.videoAt(index), item, x, y)
                        }
                    }
                }
            }
            ListView {
                id: cards
                objectName: "historyCards"
                anchors.fill: parent
                visible: history.filteredVideos.count > 0 && !history.showsTable(screen.width)
                model: cards.visible ? history.filteredVideos : null
                spacing: Theme.spacing.m
                clip: true
                reuseItems: true
                delegate: HistoryCompactCard {
                    id: cardEntry
                    required property int index
                    width: ListView.view.width
                    isCurrent: video.id === screen.currentVideoId
                    shownProgress: isCurrent ? screen.currentProgress : video.progress
                    thumbnailService: screen.appState.thumbnailService
                    onTapped: history.openVideo(index)
                    onMenuRequested: (item, x, y) => videoMenu.openFor(index, history.videoAt(index), item, x, y)
                }
            }
            VideoMenu {
                id: videoMenu
                appState: screen.appState
                onPlay: history.openVideo(row)
            }
        }
    }
}
