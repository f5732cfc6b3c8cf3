pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvanel

// The guide to the player's keys.
Dialog {
    id: dialog

    property int requestId: 0
    property bool answered: true

    // Shows a new request; one still on screen is answered first.
    function ask(id) {
        report()
        open()
        requestId = id
        answered = false
    }
    function report() {
        if (answered)
            return
        answered = true
        QmlDialogs.answer(requestId, 0)
    }

    objectName: "keyboardShortcutsDialog"
    modal: true
    background: DialogPanel {}
    anchors.centerIn: Overlay.overlay
    width: 380
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: report()

    // Its own header shows it; assistive technology reads it as the name.
    title: heading.text
    header: Row {
        spacing: 10
        padding: 20
        bottomPadding: 4
        Icon { name: "keyboard"; size: 24; color: Theme.colors.accent }
        Text {
            id: heading
            text: qsTr("Keyboard Shortcuts")
            color: Theme.colors.onSurface
            font.pixelSize: 18
            font.weight: Font.DemiBold
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    ColumnLayout {
        anchors.fill: parent
        spacing: 8
        Repeater {
            model: ScreenWidgets.keyboardShortcuts
            RowLayout {
                id: shortcut
                required property var modelData
                spacing: 12
                Rectangle {
                    Layout.preferredWidth: 110
                    implicitHeight: keys.implicitHeight + 8
                    radius: 6
                    color: Qt.rgba(Theme.colors.onSurface.r, Theme.colors.onSurface.g, Theme.colors.onSurface.b, 0.08)
                    border.width: 1
                    border.color: Theme.colors.outlineVariant
                    Text {
                        id: keys
                        anchors.centerIn: parent
                        text: shortcut.modelData.keys
                        font.family: "monospace"
                        font.pixelSize: 12
                        color: Theme.colors.onSurface
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: shortcut.modelData.action
                    color: Theme.colors.onSurface
                    font.pixelSize: 13
                }
            }
        }
        Text {
            Layout.fillWidth: true
            Layout.topMargin: 8
            text: qsTr("Tip: toggle \"Show shortcut hints on hover\" in Settings to see these keys on the player buttons.")
            font.italic: true
            font.pixelSize: 12
            color: Theme.colors.textSecondary
            wrapMode: Text.Wrap
        }
    }
    footer: Row {
        layoutDirection: Qt.RightToLeft
        padding: 16
        FilledButton {
            objectName: "gotItButton"
            text: qsTr("Got it")
            onClicked: {
                dialog.report()
                dialog.close()
            }
        }
    }
}
