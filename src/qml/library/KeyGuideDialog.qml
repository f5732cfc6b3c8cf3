pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvanel
import Corvanel.Components

// The dark guide to getting a free subtitles key, with a button opening the page.
Popup {
    id: guide

    required property var steps
    signal openPage

    objectName: "keyGuideDialog"
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(420, parent ? parent.width - 48 : 420)
    padding: Theme.spacing.xxl
    background: Rectangle { radius: Theme.radius.card; color: "#111418" }

    ColumnLayout {
        width: parent.width
        spacing: Theme.spacing.m
        Text {
            Layout.fillWidth: true
            text: qsTr("Get your free OpenSubtitles key")
            color: "white"
            font.pixelSize: Theme.type.title
            font.weight: Theme.weight.emphasis
            wrapMode: Text.Wrap
        }
        Text {
            Layout.fillWidth: true
            text: qsTr("It's 100% free — no card, no charges. Takes about a minute.")
            color: Qt.rgba(1, 1, 1, 0.7)
            font.pixelSize: Theme.type.bodySmall
            wrapMode: Text.Wrap
        }
        Repeater {
            model: guide.steps
            delegate: RowLayout {
                id: step
                required property string modelData
                required property int index
                Layout.fillWidth: true
                spacing: Theme.spacing.sm
                Rectangle {
                    Layout.alignment: Qt.AlignTop
                    width: 24
                    height: 24
                    radius: Theme.radius.l
                    color: Qt.rgba(0.118, 0.624, 0.878, 0.25)
                    Text {
                        anchors.centerIn: parent
                        text: step.index + 1
                        color: "#1E9FE0"
                        font.pixelSize: Theme.type.label
                        font.weight: Theme.weight.strong
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: step.modelData
                    color: "white"
                    font.pixelSize: Theme.type.bodySmall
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
