import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Corvanel
import Corvanel.Components

// The card over the player while the next queue item counts down: the seconds
// left, the next title, "Play now" and "Cancel".
Item {
    id: card

    required property PlaybackOrchestrator playback

    objectName: "autoNextCard"
    width: 320
    implicitHeight: face.implicitHeight

    // Elevation 8: a soft shade below the card, drawn the same on every scene graph.
    Rectangle {
        anchors.fill: face
        anchors.margins: -4
        anchors.topMargin: 0
        radius: face.radius + 4
        color: Qt.rgba(0, 0, 0, 0.12)
    }
    Rectangle {
        anchors.fill: face
        anchors.topMargin: Theme.spacing.xxs
        radius: face.radius
        color: Qt.rgba(0, 0, 0, 0.25)
    }
    Rectangle {
        id: face

        width: parent.width
        implicitHeight: column.implicitHeight + 2 * column.anchors.margins
        radius: Theme.radius.l
        color: Qt.rgba(0, 0, 0, 0.88)
        border.width: 1
        // The accent, #1E9FE0, at 50 %.
        border.color: "#801E9FE0"

        Column {
            id: column

            anchors.fill: parent
            anchors.margins: Theme.spacing.l
            spacing: Theme.spacing.s

            Item {
                width: parent.width
                height: closeButton.height
                Text {
                    objectName: "autoNextCountdownText"
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Up next in %1…").arg(card.playback.autoNextCountdown)
                    color: "white"
                    font.pixelSize: Theme.type.label
                    font.weight: Theme.weight.emphasis
                }
                ToolButton {
                    id: closeButton

                    objectName: "autoNextCloseButton"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: 32
                    height: 32
                    contentItem: Icon { name: "close"; size: Theme.iconSize.m; color: "white" }
                    onClicked: card.playback.cancelAutoNext()
                    Accessible.name: qsTr("Cancel")
                }
            }
            Text {
                objectName: "autoNextTitle"
                width: parent.width
                text: card.playback.nextTitle
                color: "white"
                font.pixelSize: Theme.type.body
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Row {
                spacing: Theme.spacing.s
                FilledButton {
                    objectName: "autoNextPlayNowButton"
                    iconName: "play_arrow"
                    text: qsTr("Play now")
                    onClicked: card.playback.advanceNext()
                }
                Button {
                    objectName: "autoNextCancelButton"
                    text: qsTr("Cancel")
                    flat: true
                    font.capitalization: Font.MixedCase
                    Material.foreground: "white"
                    onClicked: card.playback.cancelAutoNext()
                }
            }
        }
    }
}
