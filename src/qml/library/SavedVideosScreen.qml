pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Corvanel
import Corvanel.Components

// The "Favorites" and "Watch Later" sections: count, toolbar and a grid of cards.
DesktopShell {
    id: screen

    required property VideoPlayerAppState appState
    required property int kind // a SavedVideosScreenState.Kind
    readonly property string currentVideoId: appState.playback.progressingVideoId
    readonly property real currentProgress: appState.playback.liveProgress

    selectedIndex: state.texts.sectionIndex
    refreshable: true

    SavedVideosScreenState {
        id: state
        kind: screen.kind
        videos: screen.kind === SavedVideosScreenState.WatchLater ? screen.appState.lists.watchLater
                                                                  : screen.appState.lists.favorites
        playback: screen.appState.playback
        onShowAppSnackBar: text => AppSnackBar.showAppSnackBar(text)
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.spacing.xxxl
        spacing: Theme.spacing.xl

        SectionHeader {
            objectName: "savedHeader"
            Layout.fillWidth: true
            title: state.texts.title
            subtitle: state.countText
        }
        ScreenToolbar {
            Layout.fillWidth: true
            searchHint: state.texts.searchHint
            sortOptions: state.sortLabels
            sortValue: state.sortLabel
            filterOptions: state.sourceFilterLabels
            filterValue: state.sourceFilter
            onSearchChanged: text => state.query = text
            onSortChanged: label => state.sortLabel = label
            onFilterChanged: label => state.sourceFilter = label
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            EmptyStateView {
                objectName: "savedEmpty"
                anchors.fill: parent
                visible: state.filteredVideos.count === 0
                title: state.texts.emptyTitle
                message: state.texts.emptyMessage
                icon: state.texts.emptyIcon
            }
            GridView {
                id: grid
                objectName: "savedGrid"
                readonly property int columns: state.columnsFor(width)
                readonly property real gap: 14
                anchors.fill: parent
                visible: state.filteredVideos.count > 0
                model: state.filteredVideos
                clip: true
                reuseItems: true
                cellWidth: width / columns
                // Cells are 0.78 as wide as they are high, 14 apart.
                cellHeight: (cellWidth - gap) / 0.78 + gap
                delegate: Item {
                    id: cell
                    required property videoItem video
                    required property int index
                    width: grid.cellWidth
                    height: grid.cellHeight
                    SavedVideoCard {
                        anchors.fill: parent
                        anchors.rightMargin: grid.gap
                        anchors.bottomMargin: grid.gap
                        video: cell.video
                        watchLater: screen.kind === SavedVideosScreenState.WatchLater
                        shownProgress: cell.video.id === screen.currentVideoId ? screen.currentProgress
                                                                                : cell.video.progress
                        thumbnailService: screen.appState.thumbnailService
                        onPlay: state.play(cell.index)
                        onRemove: state.remove(cell.index)
                        onMoveToFavorites: state.moveToFavorites(cell.index)
                    }
                }
            }
        }
    }
}
