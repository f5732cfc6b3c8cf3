pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvanel
import Corvanel.Components

// The playlist cards of one tab in wrapping rows, a spinner while loading, or the
// tab's empty state.
Item {
    id: grid

    property var model
    property bool loading: false
    property ThumbnailService thumbnailService
    property string emptyTitle
    property string emptyMessage
    property string emptyIcon

    signal opened(int playlistId)
    signal deleteRequested(int playlistId)

    implicitHeight: loading || !model || model.count === 0 ? 320 : flow.implicitHeight

    BusyIndicator {
        anchors.centerIn: parent
        visible: grid.loading
        running: visible
    }
    EmptyStateView {
        anchors.fill: parent
        visible: !grid.loading && (!grid.model || grid.model.count === 0)
        title: grid.emptyTitle
        message: grid.emptyMessage
        icon: grid.emptyIcon
    }
    Flow {
        id: flow
        width: parent.width
        spacing: Theme.spacing.l
        visible: !grid.loading
        Repeater {
            model: grid.model
            delegate: PlaylistCard {
                id: card
                thumbnailService: grid.thumbnailService
                onOpened: grid.opened(card.playlistId)
                onDeleteRequested: grid.deleteRequested(card.playlistId)
            }
        }
    }
}
