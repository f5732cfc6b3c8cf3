pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvanel

// An outlined menu button showing its icon and the chosen option; the menu marks the
// chosen option with an accent check mark.
Button {
    id: dropdown

    property string iconName
    property string tooltip
    property var options: []
    property string value

    signal chosen(string label)

    flat: true
    font.capitalization: Font.MixedCase
    leftPadding: Theme.spacing.m
    rightPadding: Theme.spacing.ml
    contentItem: Row {
        spacing: Theme.spacing.xs
        Icon { name: dropdown.iconName; size: Theme.iconSize.m; color: Theme.colors.accent }
        Text {
            text: dropdown.value
            color: Theme.colors.onSurface
            font.pixelSize: Theme.type.bodySmall
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    background: Rectangle {
        implicitHeight: 40
        radius: Theme.radius.ml
        color: dropdown.hovered ? Qt.rgba(Theme.colors.onSurface.r, Theme.colors.onSurface.g, Theme.colors.onSurface.b, 0.05)
                                : "transparent"
        border.width: 1
        border.color: Theme.colors.outlineVariant
    }
    ToolTip.visible: hovered && !menu.visible
    ToolTip.text: tooltip
    // Qt's own press action leaves a button unclicked; assistive technology presses through this.
    Accessible.onPressAction: dropdown.clicked()
    Accessible.name: tooltip
    ToolTip.delay: 400
    onClicked: menu.open()

    AppMenu {
        id: menu
        y: dropdown.height + 4
        Instantiator {
            model: dropdown.options
            delegate: MenuItem {
                id: option
                required property string modelData
                height: 48
                contentItem: Row {
                    spacing: Theme.spacing.sm
                    Icon {
                        name: "check"
                        size: Theme.iconSize.m
                        color: Theme.colors.accent
                        opacity: option.modelData === dropdown.value ? 1 : 0
                    }
                    Text {
                        text: option.modelData
                        color: Theme.colors.onSurface
                        font.pixelSize: Theme.type.body
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
                onTriggered: dropdown.chosen(option.modelData)
            }
            onObjectAdded: (index, object) => menu.insertItem(index, object)
            onObjectRemoved: (index, object) => menu.removeItem(object)
        }
    }
}
