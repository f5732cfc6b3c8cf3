pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvanel

// The dark guide to getting a free subtitles key, with a button opening the page.
Popup {
    id: guide

    required property var steps
    signal openPage

    objectName: "keyGuideDialog"
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(420, parent ? parent.width - 48 : 420)
    padding: 22
    background: Rectangle { radius: 16; color: "#111418" }

    ColumnLayout {
        width: parent.width
        spacing: 12
        Text {
            Layout.fillWidth: true
            text: qsTr("Get your free OpenSubtitles key")
            color: "white"
            font.pixelSize: 18
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
        }
        Text {
            Layout.fillWidth: true
            text: qsTr("It's 100% free — no card, no charges. Takes about a minute.")
            color: Qt.rgba(1, 1, 1, 0.7)
            font.pixelSize: 13
            wrapMode: Text.Wrap
        }
        Repeater {
            model: guide.steps
            delegate: RowLayout {
                id: step
                required property string modelData
                required property int index
                Layout.fillWidth: true
                spacing: 10
                Rectangle {
                    Layout.alignment: Qt.AlignTop
                    width: 24
                    height: 24
                    radius: 12
                    color: Qt.rgba(0.118, 0.624, 0.878, 0.25)
                    Text {
                        anchors.centerIn: parent
                        text: step.index + 1
                        color: "#1E9FE0"
                        font.pixelSize: 12
                        font.weight: Font.Bold
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: step.modelData
                    color: "white"
                    font.pixelSize: 13
                    wrapMode: Text.Wrap
                }
            }
        }
        FilledButton {
            objectName: "openGuidePage"
            Layout.fillWidth: true
            text: qsTr("Open OpenSubtitles")
            iconName: "open_in_new"
            onClicked: guide.openPage()
        }
        Button {
            Layout.alignment: Qt.AlignHCenter
            flat: true
            text: qsTr("Done")
            font.capitalization: Font.MixedCase
            onClicked: guide.close()
        }
    }
}
