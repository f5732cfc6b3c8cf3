import QtQuick
import QtQuick.Controls
import Corvanel

// "Scan All Drives?": Cancel, or the primary "Scan All Drives" (answered 1).
Dialog {
    id: dialog

    property int requestId: 0
    property bool answered: true

    // Shows a new request; one still on screen is answered no first.
    function ask(id) {
        report(0)
        open()
        requestId = id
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

    objectName: "scanAllDrivesDialog"
    title: qsTr("Scan All Drives?")
    modal: true
    background: DialogPanel {}
    // Made inside a zero-sized loader: sized and centred against the window's overlay.
    parent: Overlay.overlay
    anchors.centerIn: Overlay.overlay
    width: Math.min(460, parent ? parent.width - 48 : 460)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: report(0)

    contentItem: Text {
        text: qsTr("This will scan every drive on your computer, which can take a long time and may find many files."
                   + "\n\nFor most users, scanning your Videos and Downloads folders is enough.")
        color: Theme.colors.onSurface
        font.pixelSize: Theme.type.body
        wrapMode: Text.Wrap
    }
    footer: Row {
        layoutDirection: Qt.RightToLeft
        spacing: Theme.spacing.s
        padding: Theme.spacing.l
        FilledButton {
            objectName: "scanAllDrivesConfirm"
            text: qsTr("Scan All Drives")
            onClicked: dialog.finish(1)
        }
        Button {
            objectName: "scanAllDrivesCancel"
            text: qsTr("Cancel")
            flat: true
            font.capitalization: Font.MixedCase
            onClicked: dialog.finish(0)
        }
    }
}
