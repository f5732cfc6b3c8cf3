import QtQuick
import QtQuick.Controls
import Corvanel
import Corvanel.Components

// The playlist link box with its "Add Playlist" button; both wait while importing.
Rectangle {
    id: bar

    property string url
    property bool importing: false

    signal urlEdited(string text)
    signal submitted

    implicitHeight: 64
    radius: Theme.radius.card
    color: Theme.colors.cardFill
    border.width: 1
    border.color: Theme.colors.outlineVariant

    Icon {
        id: linkIcon
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        name: "link"
        size: Theme.iconSize.l
        color: Theme.colors.textSecondary
    }
    TextField {
        id: field
        objectName: "playlistUrlField"
        anchors.left: linkIcon.right
        anchors.leftMargin: Theme.spacing.m
        anchors.right: addButton.left
        anchors.rightMargin: Theme.spacing.m
        anchors.verticalCenter: parent.verticalCenter
        placeholderText: qsTr("Paste a YouTube playlist URL to add it")
        Accessible.name: placeholderText
        text: bar.url
        enabled: !bar.importing
        onTextEdited: bar.urlEdited(text)
        onAccepted: bar.submitted()
    }
    FilledButton {
        id: addButton
        objectName: "addPlaylistButton"
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing.m
        anchors.verticalCenter: parent.verticalCenter
        text: bar.importing ? qsTr("Importing…") : qsTr("Add Playlist")
        iconName: bar.importing ? "" : "add"
        enabled: !bar.importing
        onClicked: bar.submitted()
        BusyIndicator {
            visible: bar.importing
            running: visible
            width: 20
            height: 20
            anchors.left: parent.left
            anchors.leftMargin: Theme.spacing.xxs
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
