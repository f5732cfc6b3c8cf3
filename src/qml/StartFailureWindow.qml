import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvanel

// Shown instead of the main window when the library cannot be opened, so a user
// who started the program from a menu learns why and where.
ApplicationWindow {
    id: window

    required property string heading
    required property string reason
    required property string path
    required property string closeText

    width: 560
    height: 280
    visible: true
    title: heading

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.spacing.xxl
        spacing: Theme.spacing.m

        Label {
            Layout.fillWidth: true
            text: window.heading
            font.pixelSize: Theme.type.headline
            font.weight: Theme.weight.strong
            wrapMode: Text.Wrap
        }
        Label {
            Layout.fillWidth: true
            text: window.reason
            wrapMode: Text.Wrap
        }
        TextField {
            Layout.fillWidth: true
            text: window.path
            readOnly: true
            selectByMouse: true
        }
        Item {
            Layout.fillHeight: true
        }
        Button {
            Layout.alignment: Qt.AlignRight
            text: window.closeText
            onClicked: window.close()
        }
    }
}
