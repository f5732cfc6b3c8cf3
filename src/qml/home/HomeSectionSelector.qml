pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Corvanel
import Corvanel.Components

// The two home sections as tabs in one rounded bar; the chosen one is accent-filled.
Rectangle {
    id: selector

    property int currentSection: 0

    signal sectionChosen(int section)

    implicitHeight: 56
    radius: Theme.radius.card
    color: Theme.colors.cardFill
    border.width: 1
    border.color: Qt.rgba(Theme.colors.outline.r, Theme.colors.outline.g, Theme.colors.outline.b, 0.22)

    RowLayout {
        anchors.fill: parent
        anchors.margins: Theme.spacing.xs
        spacing: Theme.spacing.xs
        Repeater {
            model: [
                { label: qsTr("Local Storage"), icon: "folder_open", activeIcon: "folder" },
                { label: qsTr("Online URL"), icon: "language", activeIcon: "public" }
            ]
            ClickableItem {
                id: tab

                required property int index
                required property var modelData
                readonly property bool selected: selector.currentSection === index

                objectName: "sectionTab" + index
                Layout.fillWidth: true
                Layout.fillHeight: true
                focusRingRadius: 12
                onClicked: selector.sectionChosen(index)
                Accessible.role: Accessible.PageTab
                Accessible.name: modelData.label
                Accessible.selected: selected

                Rectangle {
                    anchors.fill: parent
                    radius: Theme.radius.l
                    color: tab.selected ? Theme.colors.accent
                                        : tab.hovered ? Qt.rgba(Theme.colors.onSurface.r, Theme.colors.onSurface.g,
                                                                Theme.colors.onSurface.b, 0.07)
                                                      : "transparent"
                    Behavior on color { ColorAnimation { duration: 200 } }
                    // The soft shadow under the chosen tab.
                    Rectangle {
                        z: -1
                        anchors.fill: parent
                        anchors.topMargin: 3
                        anchors.bottomMargin: -3
                        radius: parent.radius
                        color: Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.25)
                        opacity: tab.selected ? 1 : 0
                        Behavior on opacity { NumberAnimation { duration: 200 } }
                    }
                }
                Row {
                    anchors.centerIn: parent
                    spacing: Theme.spacing.s
                    Icon {
                        name: tab.selected ? tab.modelData.activeIcon : tab.modelData.icon
                        size: Theme.iconSize.ml
                        color: tab.selected ? "white" : Theme.colors.textSecondary
                        anchors.verticalCenter: parent.verticalCenter
                        Behavior on color { ColorAnimation { duration: 180 } }
                    }
                    Text {
                        text: tab.modelData.label
                        color: tab.selected ? "white" : Theme.colors.onSurface
                        font.pixelSize: Theme.type.body
                        font.weight: Theme.weight.emphasis
                        anchors.verticalCenter: parent.verticalCenter
                        Behavior on color { ColorAnimation { duration: 200 } }
                    }
                }
            }
        }
    }
}
