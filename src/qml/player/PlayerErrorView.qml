import QtQuick
import Corvanel
import Corvanel.Components

// A failed load over the video: the headline, the advice, the raw detail in small
// type, and a Retry button.
Rectangle {
    id: view

    property string headline
    property string message
    property string technical
    property bool skipAvailable

    signal retry
    signal skip

    objectName: "playerErrorView"
    color: Qt.rgba(0, 0, 0, 0.75)

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 520)
        spacing: Theme.spacing.sm

        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "error_outline"
            size: 48
            color: "white"
        }
        Text {
            objectName: "playerErrorHeadline"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: view.headline
            color: "white"
            font.pixelSize: Theme.type.title
            font.weight: Theme.weight.emphasis
        }
        Text {
            objectName: "playerErrorMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            visible: text.length > 0
            text: view.message
            color: Qt.rgba(1, 1, 1, 0.85)
            font.pixelSize: Theme.type.body
        }
        Text {
            objectName: "playerErrorTechnical"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            visible: text.length > 0
            text: view.technical
            color: Qt.rgba(1, 1, 1, 0.55)
            font.pixelSize: Theme.type.caption
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.spacing.m

            FilledButton {
                objectName: "playerRetryButton"
                iconName: "refresh"
                text: qsTr("Retry")
                onClicked: view.retry()
            }
            FilledButton {
                objectName: "playerSkipButton"
                visible: view.skipAvailable
                iconName: "skip_next"
                text: qsTr("Skip to next")
                onClicked: view.skip()
            }
        }
    }
}
