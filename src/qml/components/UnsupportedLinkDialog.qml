import QtQuick
import QtQuick.Controls
import Corvanel

// "Unsupported link": why a pasted link cannot be played, and "OK".
Dialog {
    id: dialog

    property int requestId: 0
    property string message
    property bool answered: true

    // Shows a new request; one still on screen is answered first.
    function ask(id, text) {
        report()
        open()
        requestId = id
        message = text
        answered = false
    }
    function report() {
        if (answered)
            return
        answered = true
        QmlDialogs.answer(requestId, 0)
    }

    objectName: "unsupportedLinkDialog"
    modal: true
    background: DialogPanel {}
    // Made inside a zero-sized loader: sized and centred against the window's overlay.
    parent: Overlay.overlay
    anchors.centerIn: Overlay.overlay
    width: Math.min(440, parent ? parent.width - 48 : 440)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: report()

    // Its own header shows it; assistive technology reads it as the name.
    title: heading.text
    header: Row {
        spacing: 10
        padding: 20
        bottomPadding: 4
        Icon { name: "block"; size: 24; color: Theme.colors.error }
        Text {
            id: heading
            text: qsTr("Unsupported link")
            color: Theme.colors.onSurface
            font.pixelSize: 18
            font.weight: Font.DemiBold
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    contentItem: Text {
        objectName: "unsupportedLinkMessage"
        text: dialog.message
        color: Theme.colors.onSurface
        font.pixelSize: 14
        wrapMode: Text.Wrap
    }
    footer: Row {
        layoutDirection: Qt.RightToLeft
        padding: 16
        FilledButton {
            objectName: "unsupportedLinkOk"
            text: qsTr("OK")
            onClicked: dialog.close()
        }
    }
}
