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
        spacing: Theme.spacing.sm
        padding: Theme.spacing.xl
        bottomPadding: Theme.spacing.xxs
        Icon { name: "block"; size: Theme.iconSize.xl; color: Theme.colors.error }
        Text {
            id: heading
            text: qsTr("Unsupported link")
            color: Theme.colors.onSurface
            font.pixelSize: Theme.type.title
            font.weight: Theme.weight.emphasis
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    contentItem: Text {
        objectName: "unsupportedLinkMessage"
        text: dialog.message
        color: Theme.colors.onSurface
        font.pixelSize: Theme.type.body
        wrapMode: Text.Wrap
    }
    footer: Row {
        layoutDirection: Qt.RightToLeft
        padding: Theme.spacing.l
        FilledButton {
            objectName: "unsupportedLinkOk"
            text: qsTr("OK")
            onClicked: dialog.close()
        }
    }
}
