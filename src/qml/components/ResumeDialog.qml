import QtQuick
import QtQuick.Controls
import Corvanel

// "Resume Playback": [Cancel] Start Over, Resume. A button reports its answer at
// once, before the closing animation; closing any other way reports none.
Dialog {
    id: dialog

    property int requestId: 0
    property string message
    property bool showCancel: false
    property bool answered: true

    objectName: "resumeDialog"
    title: qsTr("Resume Playback")
    modal: true
    background: DialogPanel {}
    // Made inside a zero-sized loader: sized and centred against the window's overlay.
    parent: Overlay.overlay
    anchors.centerIn: Overlay.overlay
    width: Math.min(440, parent ? parent.width - 48 : 440)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    // Shows a new request; one still on screen unanswered is dismissed first.
    function ask(id, text, cancel) {
        report(QmlDialogs.Dismissed)
        open() // ends a closing animation still running, whose close reports nothing more
        requestId = id
        message = text
        showCancel = cancel
        answered = false
    }
    function report(value) {
        if (answered)
            return
        answered = true
        QmlDialogs.answer(requestId, value)
    }
    function finish(value) {
        report(value)
        close()
    }

    onClosed: report(QmlDialogs.Dismissed)

    contentItem: Text {
        text: dialog.message
        color: Theme.colors.onSurface
        font.pixelSize: Theme.type.body
        wrapMode: Text.Wrap
    }
    footer: Row {
        layoutDirection: Qt.RightToLeft
        spacing: Theme.spacing.s
        padding: Theme.spacing.l
        FilledButton {
            objectName: "resumeButton"
            text: qsTr("Resume")
            onClicked: dialog.finish(QmlDialogs.Resume)
        }
        Button {
            objectName: "startOverButton"
            text: qsTr("Start Over")
            flat: true
            font.capitalization: Font.MixedCase
            onClicked: dialog.finish(QmlDialogs.StartOver)
        }
        Button {
            objectName: "cancelButton"
            text: qsTr("Cancel")
            flat: true
            visible: dialog.showCancel
            font.capitalization: Font.MixedCase
            onClicked: dialog.finish(QmlDialogs.Dismissed)
        }
    }
}
