pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvanel
import Corvanel.Components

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
    padding: Theme.spacing.xxl
    implicitHeight: content.implicitHeight + 2 * padding

    ColumnLayout {
        id: content
        width: parent.width
        spacing: Theme.spacing.l

        RowLayout {
            spacing: Theme.spacing.ml
            Rectangle {
                width: 48
                height: 48
                radius: Theme.radius.l
                color: Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.14)
                Icon { anchors.centerIn: parent; name: "public"; size: Theme.iconSize.xxl; color: Theme.colors.accent }
            }
            Column {
                spacing: Theme.spacing.xxxs
                Text {
                    text: qsTr("Online Video")
                    color: Theme.colors.onSurface
                    font.pixelSize: Theme.type.title
                    font.weight: Theme.weight.strong
                }
                Text {
                    text: qsTr("Stream from any supported platform")
                    color: Theme.colors.textSecondary
                    font.pixelSize: Theme.type.bodySmall
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing.m
            TextField {
                id: link
                objectName: "urlField"
                Layout.fillWidth: true
                placeholderText: qsTr("Paste video URL here\u2026")
                Accessible.name: placeholderText
                text: card.home.urlText
                leftPadding: linkIcon.anchors.leftMargin + linkIcon.size + Theme.spacing.sm
                rightPadding: linkState.anchors.rightMargin + linkState.width + Theme.spacing.xs
                selectByMouse: true
                onTextEdited: card.home.urlText = text
                onAccepted: card.home.submitPlay()
                onActiveFocusChanged: if (link.activeFocus) PlayerWarmUp.expectPlayback()
                background: Rectangle {
                    implicitHeight: 48
                    radius: Theme.radius.l
                    color: "transparent"
                    border.width: link.activeFocus ? 2 : 1
                    border.color: card.validation === HomeScreenState.Ready ? "#2E7D32"
                                : card.validation === HomeScreenState.Invalid ? Theme.colors.error
                                : link.activeFocus ? Theme.colors.accent : Theme.colors.outline
                }
                Icon {
                    id: linkIcon
                    anchors.left: parent.left
                    anchors.leftMargin: Theme.spacing.ml
                    anchors.verticalCenter: parent.verticalCenter
                    name: "link"
                    size: Theme.iconSize.ml
                    color: card.validation === HomeScreenState.Ready || card.validation === HomeScreenState.Invalid
                           ? card.stateColor : Theme.colors.textSecondary
                }
                Item {
                    id: linkState
                    anchors.right: parent.right
                    anchors.rightMargin: Theme.spacing.m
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
                        size: Theme.iconSize.ml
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
            OutlinedButton {
                id: watchLater
                objectName: "watchLaterButton"
                text: qsTr("Watch Later")
                iconName: "schedule"
                enabled: card.ready
                opacity: enabled ? 1 : 0.45
                Behavior on opacity { NumberAnimation { duration: 200 } }
                onClicked: card.home.submitWatchLater()
            }
        }

        Text {
            objectName: "urlStatus"
            Layout.fillWidth: true
            text: card.home.statusText
            color: card.validation === HomeScreenState.Ready ? "#2E7D32"
                 : card.validation === HomeScreenState.Invalid ? Theme.colors.error : Theme.colors.textSecondary
            font.pixelSize: Theme.type.bodySmall
            wrapMode: Text.Wrap
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing.m
            Rectangle { Layout.fillWidth: true; height: 1; color: Theme.colors.outlineVariant }
            Text { text: qsTr("Supported Platforms"); color: Theme.colors.textSecondary; font.pixelSize: Theme.type.label }
            Rectangle { Layout.fillWidth: true; height: 1; color: Theme.colors.outlineVariant }
        }
        Flow {
            Layout.fillWidth: true
            spacing: Theme.spacing.s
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
                    radius: height / 2
                    color: Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.08)
                    Row {
                        id: badgeRow
                        anchors.centerIn: parent
                        spacing: Theme.spacing.xs
                        Icon { name: badge.modelData.icon; size: Theme.iconSize.s; color: Theme.colors.accent; anchors.verticalCenter: parent.verticalCenter }
                        Text {
                            text: badge.modelData.label
                            color: Theme.colors.onSurface
                            font.pixelSize: Theme.type.label
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                }
            }
        }
    }
}
