pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvanel
import Corvanel.Components

// The playing list beside the video: its title and position, a refresh for online
// playlists, and one row per queue entry with the current one marked and kept in
// view; a last row with a spinner while entries are still arriving.
Rectangle {
    id: sidebar

    required property PlayerPanelsState panels
    required property VideoListModel queue
    property int currentIndex: -1
    property bool loading: false
    property bool refreshable: false

    signal entryPressed(int index)
    signal refresh

    objectName: "playlistSidebar"
    color: Theme.colors.surface

    Rectangle {
        width: 1
        height: parent.height
        color: Theme.colors.outlineVariant
    }

    Item {
        id: header
        x: 1
        width: parent.width - 1
        height: titleColumn.implicitHeight + 28
        Column {
            id: titleColumn
            x: 16
            y: 14
            width: parent.width - 32 - (refreshButton.visible ? refreshButton.width : 0)
            spacing: Theme.spacing.xxs
            Text {
                objectName: "sidebarTitle"
                width: parent.width
                text: sidebar.panels.sidebarTitle
                color: Theme.colors.onSurface
                font.pixelSize: Theme.type.titleSmall
                font.weight: Theme.weight.strong
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Text {
                objectName: "sidebarPosition"
                text: sidebar.panels.positionText
                color: Theme.colors.textSecondary
                font.pixelSize: Theme.type.label
            }
        }
        RoundButton {
            id: refreshButton
            objectName: "refreshPlaylistButton"
            visible: sidebar.refreshable
            flat: true
            anchors.right: parent.right
            anchors.rightMargin: Theme.spacing.s
            anchors.verticalCenter: parent.verticalCenter
            contentItem: Icon { name: "refresh"; size: Theme.iconSize.ml; color: Theme.colors.onSurface }
            ToolTip.visible: hovered
            ToolTip.text: qsTr("Refresh playlist")
            Accessible.name: ToolTip.text
            onClicked: sidebar.refresh()
        }
    }
    Rectangle {
        id: divider
        anchors.top: header.bottom
        x: 1
        width: parent.width - 1
        height: 1
        color: Theme.colors.outlineVariant
    }
    ListView {
        id: list
        objectName: "sidebarList"
        anchors.top: divider.bottom
        anchors.bottom: parent.bottom
        x: 1
        width: parent.width - 1
        clip: true
        model: sidebar.queue
        currentIndex: sidebar.currentIndex
        highlightFollowsCurrentItem: false
        reuseItems: true
        ScrollBar.vertical: ScrollBar {}
        onCurrentIndexChanged: if (currentIndex >= 0) positionViewAtIndex(currentIndex, ListView.Contain)
        onCountChanged: if (currentIndex >= 0) positionViewAtIndex(currentIndex, ListView.Contain)
        delegate: PlaylistSidebarTile {
            id: tile
            width: list.width
            current: tile.index === sidebar.currentIndex
            onPressed: sidebar.entryPressed(tile.index)
        }
        // A spinner after the last row while entries are still arriving. Not the list's
        // footer: Qt 6.4's list view makes no footer from a bound component.
        bottomMargin: sidebar.loading ? 56 : 0
        BusyIndicator {
            objectName: "sidebarLoading"
            // Scrolls with the rows.
            parent: list.contentItem
            x: (list.width - width) / 2
            y: list.originY + list.contentHeight + (56 - height) / 2
            width: 28
            height: 28
            visible: sidebar.loading
            running: visible
        }
    }
}
