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
        spacing: Theme.spacing.sm
        padding: Theme.spacing.xl
        bottomPadding: Theme.spacing.xxs
        Icon { name: "keyboard"; size: Theme.iconSize.xl; color: Theme.colors.accent }
        Text {
            id: heading
            text: qsTr("Keyboard Shortcuts")
            color: Theme.colors.onSurface
            font.pixelSize: Theme.type.title
            font.weight: Theme.weight.emphasis
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spacing.s
        Repeater {
            model: ScreenWidgets.keyboardShortcuts
            RowLayout {
                id: shortcut
                required property string label // the keys
                required property string value // what they do
                spacing: Theme.spacing.m
                Rectangle {
                    Layout.preferredWidth: 110
                    implicitHeight: keys.implicitHeight + 8
                    radius: Theme.radius.sm
                    color: Qt.rgba(Theme.colors.onSurface.r, Theme.colors.onSurface.g, Theme.colors.onSurface.b, 0.08)
                    border.width: 1
                    border.color: Theme.colors.outlineVariant
                    Text {
                        id: keys
                        anchors.centerIn: parent
                        text: shortcut.label
                        font.family: "monospace"
                        font.pixelSize: Theme.type.label
                        color: Theme.colors.onSurface
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: shortcut.value
                    color: Theme.colors.onSurface
                    font.pixelSize: Theme.type.bodySmall
                }
            }
        }
        Text {
            Layout.fillWidth: true
            Layout.topMargin: Theme.spacing.s
            text: qsTr("Tip: toggle \"Show shortcut hints on hover\" in Settings to see these keys on the player buttons.")
            font.italic: true
            font.pixelSize: Theme.type.label
            color: Theme.colors.textSecondary
            wrapMode: Text.Wrap
        }
    }
    footer: Row {
        layoutDirection: Qt.RightToLeft
        padding: Theme.spacing.l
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
