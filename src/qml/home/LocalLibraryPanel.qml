pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvanel
import Corvanel.Components

// The local library: header with the select and scan buttons, the selection bar,
// the statistics, the search field, the drive chips, the count line and the grid of
// found videos (or what stands in for it while there is none).
DesktopCard {
    id: panel

    property RealLocalVideoScanService scanService
    property ThumbnailService thumbnailService
    property VideoPlayerAppState appState
    readonly property LocalLibraryPanelState panelState: library
    // Tall enough to show a whole row of cards below the controls.
    readonly property real preferredHeight: videoArea.y + grid.cellHeight + 2 * padding

    objectName: "localLibraryPanel"
    padding: Theme.spacing.xl

    LocalVideoSortModel {
        id: sorted
        // Without the root (a panel on its own) the record stays the default one.
        Binding on settings {
            when: panel.appState !== null
            value: panel.appState.settings.playbackSettings
        }
        onSettingsChangeRequested: settings => panel.appState.settings.changeSettings(settings)
    }

    LocalLibraryPanelState {
        id: library
        sort: sorted
        scanService: panel.scanService
        thumbnailService: panel.thumbnailService
        dialogs: QmlDialogs
        onShowAppSnackBar: text => AppSnackBar.showAppSnackBar(text)
        onScrollToTopRequested: grid.positionViewAtBeginning()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spacing.ml

        // Header.
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing.m
            Rectangle {
                width: 44
                height: 44
                radius: Theme.radius.l
                color: Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.14)
                Icon { anchors.centerIn: parent; name: "video_library"; size: Theme.iconSize.xl; color: Theme.colors.accent }
            }
            Column {
                Layout.fillWidth: true
                spacing: Theme.spacing.xxxs
                Text {
                    text: qsTr("Local Video Library")
                    color: Theme.colors.onSurface
                    font.pixelSize: Theme.type.title
                    font.weight: Theme.weight.strong
                }
                Text {
                    text: qsTr("Scans Videos and Downloads")
                    color: Theme.colors.textSecondary
                    font.pixelSize: Theme.type.bodySmall
                }
            }
            OutlinedButton {
                id: selectButton
                objectName: "selectButton"
                text: library.selectionMode ? qsTr("Cancel Select") : qsTr("Select")
                iconName: library.selectionMode ? "close" : "checklist"
                onClicked: library.toggleSelectionMode()
            }
            FilledButton {
                objectName: "scanAllDrivesButton"
                text: library.scanning ? qsTr("Scanning...") : qsTr("Scan all drives")
                iconName: library.scanning ? "" : "sync"
                enabled: !library.scanning
                onClicked: library.scanAllDrives()
                BusyIndicator {
                    visible: library.scanning
                    running: visible
                    width: 18
                    height: 18
                    padding: 0
                    anchors.left: parent.left
                    anchors.leftMargin: Theme.spacing.s
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }

        SelectionBar {
            Layout.fillWidth: true
            visible: library.selectionMode
            library: library
        }

        // Statistics.
        RowLayout {
            spacing: Theme.spacing.m
            Repeater {
                model: [
                    { label: qsTr("Total Videos"), value: library.videoCountText, icon: "movie" },
                    { label: qsTr("Last Scan"), value: library.lastScanText, icon: "history" }
                ]
                Rectangle {
                    id: chip
                    required property var modelData
                    implicitWidth: chipRow.implicitWidth + 24
                    implicitHeight: 48
                    radius: Theme.radius.l
                    color: Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.08)
                    Row {
                        id: chipRow
                        anchors.centerIn: parent
                        spacing: Theme.spacing.sm
                        Icon { name: chip.modelData.icon; size: Theme.iconSize.ml; color: Theme.colors.accent; anchors.verticalCenter: parent.verticalCenter }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            Text { text: chip.modelData.label; color: Theme.colors.textSecondary; font.pixelSize: Theme.type.caption }
                            Text {
                                objectName: "statValue"
                                text: chip.modelData.value
                                color: Theme.colors.onSurface
                                font.pixelSize: Theme.type.titleSmall
                                font.weight: Theme.weight.strong
                            }
                        }
                    }
                }
            }
        }

        // Search.
        TextField {
            id: search
            objectName: "librarySearch"
            Layout.fillWidth: true
            placeholderText: qsTr("Search videos by name...")
            Accessible.name: placeholderText
            leftPadding: searchIcon.anchors.leftMargin + searchIcon.size + Theme.spacing.sm
            // The same room on the right for the busy indicator or the clear button.
            rightPadding: leftPadding
            selectByMouse: true
            onTextEdited: library.onSearchChanged(text)
            Keys.onDownPressed: grid.forceActiveFocus()
            Icon {
                id: searchIcon
                anchors.left: parent.left
                anchors.leftMargin: Theme.spacing.sm
                anchors.verticalCenter: parent.verticalCenter
                name: "search"
                size: Theme.iconSize.ml
                color: Theme.colors.textSecondary
            }
            BusyIndicator {
                visible: library.isSearching
                running: visible
                width: 20
                height: 20
                padding: 0
                anchors.right: parent.right
                anchors.rightMargin: Theme.spacing.sm
                anchors.verticalCenter: parent.verticalCenter
            }
            ToolButton {
                objectName: "clearSearch"
                visible: !library.isSearching && library.searchQuery.length > 0
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                contentItem: Icon { name: "clear"; size: Theme.iconSize.m; color: Theme.colors.textSecondary }
                Accessible.name: qsTr("Clear search")
                onClicked: {
                    search.clear()
                    library.onSearchChanged("")
                }
            }
        }

        // Order.
        RowLayout {
            spacing: Theme.spacing.xs
            ToolbarDropdown {
                objectName: "librarySort"
                iconName: "sort"
                tooltip: qsTr("Sort by")
                options: sorted.sortLabels
                value: sorted.sortLabel
                onChosen: label => sorted.sortBy(label)
            }
            ToolButton {
                objectName: "librarySortOrder"
                contentItem: Icon {
                    name: sorted.descending ? "arrow_downward" : "arrow_upward"
                    size: Theme.iconSize.ml
                    color: Theme.colors.accent
                }
                ToolTip.visible: hovered
                ToolTip.text: sorted.descending ? qsTr("Descending") : qsTr("Ascending")
                ToolTip.delay: 400
                Accessible.name: ToolTip.text
                onClicked: sorted.descending = !sorted.descending
            }
        }

        // Drive chips.
        ListView {
            objectName: "driveChips"
            Layout.fillWidth: true
            Layout.preferredHeight: 34
            visible: library.drives.length > 0
            orientation: ListView.Horizontal
            spacing: Theme.spacing.s
            clip: true
            model: library.driveChoices
            delegate: ClickableItem {
                id: driveChip
                required property string modelData
                readonly property bool chosen: library.selectedDrive === modelData
                objectName: "driveChip"
                width: driveRow.implicitWidth + 24
                height: 32
                focusRingRadius: 16
                onClicked: library.chooseDrive(modelData)
                Accessible.name: driveLabel.text
                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: driveChip.chosen ? Theme.colors.accent : "transparent"
                    border.width: driveChip.chosen ? 0 : 1
                    border.color: Theme.colors.outline
                }
                Row {
                    id: driveRow
                    anchors.centerIn: parent
                    spacing: Theme.spacing.xs
                    Icon {
                        name: "storage"
                        size: Theme.iconSize.s
                        color: driveChip.chosen ? "white" : Theme.colors.textSecondary
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Text {
                        id: driveLabel
                        text: driveChip.modelData.length > 0 ? qsTr("Drive %1").arg(driveChip.modelData) : qsTr("All Drives")
                        color: driveChip.chosen ? "white" : Theme.colors.onSurface
                        font.pixelSize: Theme.type.bodySmall
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }
        }

        Text {
            objectName: "countLine"
            visible: library.countLine.length > 0
            text: library.countLine
            color: Theme.colors.textSecondary
            font.pixelSize: Theme.type.bodySmall
        }

        // The video area.
        Item {
            id: videoArea
            Layout.fillWidth: true
            Layout.fillHeight: true

            GridView {
                id: grid
                objectName: "libraryGrid"
                anchors.fill: parent
                visible: library.videoArea === LocalLibraryPanelState.Grid
                readonly property int columns: library.columnsFor(width)
                cellWidth: Math.floor(width / columns)
                cellHeight: Math.floor(cellWidth / 0.62)
                clip: true
                focus: true
                activeFocusOnTab: true
                keyNavigationEnabled: true
                boundsBehavior: Flickable.StopAtBounds
                cacheBuffer: cellHeight
                model: sorted
                ScrollBar.vertical: ScrollBar {}
                onContentYChanged: library.onScroll(contentY - originY, contentHeight - height)
                // Reached by Tab, the grid marks a card at once, so the focus shows.
                onActiveFocusChanged: if (activeFocus && currentIndex < 0 && count > 0) currentIndex = 0
                Keys.onPressed: event => {
                    if (event.key === Qt.Key_Menu && grid.currentItem) {
                        event.accepted = true
                        videoMenu.openFor(currentIndex, library.videoAt(currentIndex), grid.currentItem,
                                          grid.currentItem.width / 2, grid.currentItem.height / 2)
                    } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter
                            || (event.key === Qt.Key_Space && library.selectionMode)) {
                        event.accepted = true
                        library.activate(currentIndex)
                    }
                }
                delegate: LibraryVideoCard {
                    width: grid.cellWidth
                    height: grid.cellHeight
                    thumbnailService: panel.thumbnailService
                    selectionMode: library.selectionMode
                    current: grid.activeFocus && grid.currentIndex === index
                    onActivated: {
                        grid.currentIndex = index
                        library.activate(index)
                    }
                    onMenuRequested: (item, x, y) => videoMenu.openFor(index, library.videoAt(index), item, x, y)
                }
            }
            VideoMenu {
                id: videoMenu
                appState: panel.appState
                onPlay: {
                    grid.currentIndex = row
                    library.play(row)
                }
            }

            Column {
                objectName: "scanningState"
                anchors.centerIn: parent
                visible: library.videoArea === LocalLibraryPanelState.Scanning
                spacing: Theme.spacing.sm
                BusyIndicator { anchors.horizontalCenter: parent.horizontalCenter; running: parent.visible }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("Scanning for videos...")
                    color: Theme.colors.onSurface
                    font.pixelSize: Theme.type.titleSmall
                    font.weight: Theme.weight.emphasis
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("Searching all storage drives for video files")
                    color: Theme.colors.textSecondary
                    font.pixelSize: Theme.type.bodySmall
                }
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: library.foundSoFarText.length > 0
                    width: foundLabel.implicitWidth + 20
                    height: 26
                    radius: height / 2
                    color: Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.14)
                    Text {
                        id: foundLabel
                        anchors.centerIn: parent
                        text: library.foundSoFarText
                        color: Theme.colors.accent
                        font.pixelSize: Theme.type.label
                    }
                }
            }
            BusyIndicator {
                anchors.centerIn: parent
                visible: library.videoArea === LocalLibraryPanelState.Loading
                running: visible
            }
            EmptyStateView {
                objectName: "emptySearchState"
                anchors.fill: parent
                visible: library.videoArea === LocalLibraryPanelState.EmptySearch
                icon: "search_off"
                title: library.noMatchesText
                message: qsTr("Try a different search term")
            }
            Column {
                objectName: "emptyLibraryState"
                anchors.fill: parent
                visible: library.videoArea === LocalLibraryPanelState.EmptyLibrary
                EmptyStateView {
                    width: parent.width
                    height: parent.height - 60
                    icon: "video_library"
                    title: qsTr("No videos found")
                    message: qsTr("Scan your storage drives to discover video files")
                }
                FilledButton {
                    objectName: "scanVideosButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("Scan Videos")
                    iconName: "radar"
                    onClicked: library.scanVideos()
                }
            }
        }
    }
}
