import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvanel
import Corvanel.Components

// In selection mode: how many are selected, select or deselect all loaded, leave,
// and add the selection to a playlist.
Rectangle {
    id: bar

    required property LocalLibraryPanelState library

    objectName: "selectionBar"
    implicitHeight: column.implicitHeight + 16
    radius: Theme.radius.l
    color: Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.08)

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: Theme.spacing.m
        spacing: Theme.spacing.xxs
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing.s
            Text {
                objectName: "selectionSummary"
                Layout.fillWidth: true
                text: bar.library.selectionSummary
                color: Theme.colors.onSurface
                font.pixelSize: Theme.type.body
                font.weight: Theme.weight.emphasis
            }
            Button {
                objectName: "selectAllButton"
                flat: true
                font.capitalization: Font.MixedCase
                text: bar.library.allLoadedSelected ? qsTr("Deselect All") : qsTr("Select All")
                enabled: bar.library.allLoadedSelected || bar.library.loadedCount > 0
                onClicked: bar.library.selectAllVisible()
            }
            Button {
                flat: true
                font.capitalization: Font.MixedCase
                text: qsTr("Cancel")
                onClicked: bar.library.toggleSelectionMode()
            }
            FilledButton {
                objectName: "addToPlaylistButton"
                text: qsTr("Add to Playlist")
                iconName: "playlist_add"
                enabled: bar.library.selectedCount > 0
                opacity: enabled ? 1 : 0.45
                onClicked: bar.library.addSelectedToPlaylist()
            }
        }
        Text {
            visible: bar.library.selectAllNote.length > 0
            Layout.fillWidth: true
            text: bar.library.selectAllNote
            color: Theme.colors.textSecondary
            font.pixelSize: Theme.type.label
            font.italic: true
            wrapMode: Text.Wrap
        }
    }
}
