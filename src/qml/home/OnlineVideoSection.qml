pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvanel

// The link box: paste a link, then play it or keep it for later.
DesktopCard {
    id: card

    required property HomeScreenState home
    readonly property int validation: home.validationState
    readonly property color stateColor: validation === HomeScreenState.Ready ? "#2E7D32"
                                       : validation === HomeScreenState.Invalid ? Theme.colors.error
                                       : Theme.colors.textSecondary
    readonly property bool ready: validation === HomeScreenState.Ready

    objectName: "onlineVideoSection"
    padding: 24
    implicitHeight: content.implicitHeight + 2 * padding

    ColumnLayout {
        id: content
        width: parent.width
        spacing: 16

        RowLayout {
            spacing: 14
            Rectangle {
                width: 48
                height: 48
                radius: 12
                color: Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.14)
                Icon { anchors.centerIn: parent; name: "public"; size: 26; color: Theme.colors.accent }
            }
            Column {
                spacing: 2
                Text {
                    text: qsTr("Online Video")
                    color: Theme.colors.onSurface
                    font.pixelSize: 18
                    font.weight: Font.Bold
                }
                Text {
                    text: qsTr("Stream from any supported platform")
                    color: Theme.colors.textSecondary
                    font.pixelSize: 13
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            TextField {
                id: link
                objectName: "urlField"
                Layout.fillWidth: true
                placeholderText: qsTr("Paste video URL here\u2026")
                Accessible.name: placeholderText
                text: card.home.urlText
                leftPadding: 44
                rightPadding: 40
                selectByMouse: true
                onTextEdited: card.home.urlText = text
                onAccepted: card.home.submitPlay()
                background: Rectangle {
                    implicitHeight: 48
                    radius: 12
                    color: "transparent"
                    border.width: link.activeFocus ? 2 : 1
                    border.color: card.validation === HomeScreenState.Ready ? "#2E7D32"
                                : card.validation === HomeScreenState.Invalid ? Theme.colors.error
                                : link.activeFocus ? Theme.colors.accent : Theme.colors.outline
                }
                Icon {
                    anchors.left: parent.left
                    anchors.leftMargin: 14
                    anchors.verticalCenter: parent.verticalCenter
                    name: "link"
                    size: 20
                    color: card.validation === HomeScreenState.Ready || card.validation === HomeScreenState.Invalid
                           ? card.stateColor : Theme.colors.textSecondary
                }
                Item {
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    width: 22
                    height: 22
                    BusyIndicator {
                        anchors.fill: parent
                        padding: 0
                        running: card.validation === HomeScreenState.Loading
                        visible: running
                    }
                    Icon {
                        anchors.centerIn: parent
                        visible: card.validation === HomeScreenState.Ready || card.validation === HomeScreenState.Invalid
                        name: card.ready ? "check_circle" : "cancel"
                        size: 20
                        color: card.stateColor
                    }
                }
            }
            FilledButton {
                objectName: "playUrlButton"
                text: qsTr("Play")
                iconName: "play_arrow"
                enabled: card.ready
                opacity: enabled ? 1 : 0.45
                Behavior on opacity { NumberAnimation { duration: 200 } }
                onClicked: card.home.submitPlay()
            }
            Button {
                id: watchLater
                objectName: "watchLaterButton"
                text: qsTr("Watch Later")
                enabled: card.ready
                opacity: enabled ? 1 : 0.45
                Behavior on opacity { NumberAnimation { duration: 200 } }
                font.capitalization: Font.MixedCase
                font.weight: Font.DemiBold
                leftPadding: 18
                rightPadding: 20
                contentItem: Row {
                    spacing: 8
                    Icon { name: "schedule"; size: 18; color: Theme.colors.accent; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        text: watchLater.text
                        font: watchLater.font
                        color: Theme.colors.accent
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
                background: Rectangle {
                    implicitHeight: 40
                    radius: 20
                    color: watchLater.hovered ? Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.08)
                                              : "transparent"
                    border.width: 1
                    border.color: Theme.colors.accent
                }
                onClicked: card.home.submitWatchLater()
            }
        }

        Text {
            objectName: "urlStatus"
            Layout.fillWidth: true
            text: card.home.statusText
            color: card.validation === HomeScreenState.Ready ? "#2E7D32"
                 : card.validation === HomeScreenState.Invalid ? Theme.colors.error : Theme.colors.textSecondary
            font.pixelSize: 13
            wrapMode: Text.Wrap
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Rectangle { Layout.fillWidth: true; height: 1; color: Theme.colors.outlineVariant }
            Text { text: qsTr("Supported Platforms"); color: Theme.colors.textSecondary; font.pixelSize: 12 }
            Rectangle { Layout.fillWidth: true; height: 1; color: Theme.colors.outlineVariant }
        }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: [
                    { label: qsTr("YouTube"), icon: "play_circle_outline" },
                    { label: qsTr("Instagram"), icon: "photo_camera" },
                    { label: qsTr("Facebook"), icon: "facebook" },
                    { label: qsTr("Open URL"), icon: "link" }
                ]
                Rectangle {
                    id: badge
                    required property var modelData
                    width: badgeRow.implicitWidth + 20
                    height: 30
                    radius: 15
                    color: Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.08)
                    Row {
                        id: badgeRow
                        anchors.centerIn: parent
                        spacing: 6
                        Icon { name: badge.modelData.icon; size: 16; color: Theme.colors.accent; anchors.verticalCenter: parent.verticalCenter }
                        Text {
                            text: badge.modelData.label
                            color: Theme.colors.onSurface
                            font.pixelSize: 12
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                }
            }
        }
    }
}
