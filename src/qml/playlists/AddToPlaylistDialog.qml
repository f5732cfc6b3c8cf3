pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvanel
import Corvanel.Components

// Puts one video or several into a local playlist: pick one (the newest first) or
// name a new one. The request is answered when the dialog closes.
Dialog {
    id: dialog

    property PlaylistPlayback playlists
    property int requestId: 0
    property bool answered: true
    // The chosen playlist.
    readonly property double selectedId: dialogState.selectedId

    objectName: "addToPlaylistDialog"
    title: dialogState.title
    modal: true
    anchors.centerIn: Overlay.overlay
    width: 360 + leftPadding + rightPadding
    background: DialogPanel {}
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    // Shows a new request; one still on screen is answered first.
    function ask(id: int, request: playlistAdditionRequest) {
        report()
        requestId = id
        answered = false
        nameField.text = ""
        dialogState.openRequest(request)
    }
    function report() {
        if (answered)
            return
        answered = true
        QmlDialogs.answer(requestId, 0)
    }

    onClosed: report()

    AddToPlaylistDialogState {
        id: dialogState
        playlists: dialog.playlists
        onReady: {
            dialog.open()
            if (dialogState.createNew)
                nameField.forceActiveFocus()
        }
        onFinished: message => {
            AppSnackBar.showAppSnackBar(message)
            dialog.close()
        }
        onCreateNewChanged: if (dialogState.createNew) nameField.forceActiveFocus()
    }

    Column {
        spacing: Theme.spacing.s
        width: 360

        ListView {
            id: list
            objectName: "localPlaylistList"
            visible: !dialogState.createNew
            width: parent.width
            height: Math.min(contentHeight, 240)
            clip: true
            model: dialogState.localPlaylists
            delegate: ItemDelegate {
                id: choice
                required property int playlistId
                required property string title
                required property int totalVideos
                objectName: "playlistChoice_" + title
                width: ListView.view.width
                height: 48
                onClicked: dialogState.selectedId = choice.playlistId
                contentItem: Row {
                    spacing: Theme.spacing.m
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: dialog.selectedId === choice.playlistId ? "radio_button_checked" : "radio_button_unchecked"
                        size: Theme.iconSize.ml
                        color: dialog.selectedId === choice.playlistId ? Theme.colors.accent : Theme.colors.textSecondary
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        Text { text: choice.title; color: Theme.colors.onSurface; font.pixelSize: Theme.type.body }
                        Text { text: qsTr("%1 videos").arg(choice.totalVideos); color: Theme.colors.textSecondary; font.pixelSize: Theme.type.label }
                    }
                }
            }
        }
        Button {
            objectName: "createNewPlaylistButton"
            visible: !dialogState.createNew
            flat: true
            text: qsTr("Create New Playlist")
            icon.name: ""
            font.capitalization: Font.MixedCase
            onClicked: dialogState.createNew = true
        }
        TextField {
            id: nameField
            objectName: "newPlaylistNameField"
            visible: dialogState.createNew
            width: parent.width
            placeholderText: qsTr("New playlist name")
            Accessible.name: placeholderText
            onAccepted: dialogState.add(text)
        }
        Button {
            objectName: "backToExistingButton"
            visible: dialogState.createNew && dialogState.localPlaylists.count > 0
            flat: true
            text: qsTr("Back to existing")
            font.capitalization: Font.MixedCase
            onClicked: dialogState.createNew = false
        }
    }
    footer: Row {
        layoutDirection: Qt.RightToLeft
        spacing: Theme.spacing.s
        padding: Theme.spacing.l
        FilledButton {
            objectName: "addButton"
            text: dialogState.busy ? "" : qsTr("Add")
            enabled: !dialogState.busy
            onClicked: dialogState.add(nameField.text)
            BusyIndicator {
                anchors.centerIn: parent
                width: 20
                height: 20
                visible: dialogState.busy
                running: visible
            }
        }
        Button {
            text: qsTr("Cancel")
            flat: true
            enabled: !dialogState.busy
            font.capitalization: Font.MixedCase
            onClicked: dialog.close()
        }
    }
}
