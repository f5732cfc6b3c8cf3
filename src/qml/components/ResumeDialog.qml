import QtQuick
import QtQuick.Controls
import Corvanel

// "Resume Playback": [Cancel] Start Over, Resume. Reports the answer once it closes.
Dialog {
    id: dialog

    property int requestId: 0
    property string message
    property bool showCancel: false
    property int answer: QmlDialogs.Dismissed

    objectName: "resumeDialog"
    title: "Resume Playback"
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(440, parent ? parent.width - 48 : 440)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    function finish(value) {
        answer = value
        close()
    }

    onAboutToShow: answer = QmlDialogs.Dismissed
    onClosed: QmlDialogs.answer(requestId, answer)

    contentItem: Text {
        text: dialog.message
        color: Theme.colors.onSurface
        font.pixelSize: 14
        wrapMode: Text.Wrap
    }
    footer: Row {
        layoutDirection: Qt.RightToLeft
        spacing: 8
        padding: 16
        FilledButton {
            objectName: "resumeButton"
            text: "Resume"
            onClicked: dialog.finish(QmlDialogs.Resume)
        }
        Button {
            objectName: "startOverButton"
            text: "Start Over"
            flat: true
            font.capitalization: Font.MixedCase
            onClicked: dialog.finish(QmlDialogs.StartOver)
        }
        Button {
            objectName: "cancelButton"
            text: "Cancel"
            flat: true
            visible: dialog.showCancel
            font.capitalization: Font.MixedCase
            onClicked: dialog.finish(QmlDialogs.Dismissed)
        }
    }
}
