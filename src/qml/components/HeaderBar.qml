import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Corvanel

// The bar across the top of every screen: logo, the seven section tabs and the
// frame's actions.
Item {
    id: bar

    property int selectedIndex: 0
    property bool refreshable: false

    signal navigate(int index)
    signal refresh

    implicitHeight: 68

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 24
        anchors.rightMargin: 16
        spacing: 20

        Item {
            id: logo
            objectName: "logo"
            implicitWidth: logoRow.implicitWidth
            implicitHeight: logoRow.implicitHeight
            // The software scene graph draws no shader effects: the logo is then
            // in the accent colour instead of the gradient.
            readonly property bool plain: GraphicsInfo.api === GraphicsInfo.Software

            Row {
                id: logoRow
                spacing: 8
                visible: logo.plain // otherwise only the shape of the gradient below
                Icon { name: "play_circle_filled"; size: 30; color: logo.plain ? Theme.colors.accent : "white" }
                Text {
                    text: "Corvanel"
                    color: logo.plain ? Theme.colors.accent : "white"
                    font.pixelSize: 20
                    font.weight: Font.Bold
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            LinearGradient {
                visible: !logo.plain
                anchors.fill: logoRow
                source: logoRow
                start: Qt.point(0, 0)
                end: Qt.point(width, 0)
                gradient: Gradient {
                    GradientStop { position: 0; color: Theme.colors.accent }
                    GradientStop { position: 1; color: Theme.colors.accentEnd }
                }
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: bar.navigate(0)
            }
            Accessible.role: Accessible.Button
            Accessible.name: "Corvanel"
        }

        Flickable {
            id: tabStrip
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: tabs.width
            contentHeight: height
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Row {
                id: tabs
                y: (tabStrip.height - height) / 2
                spacing: 4
                Repeater {
                    model: ScreenWidgets.navItems
                    HorizontalTabItem {
                        selected: index === bar.selectedIndex
                        onClicked: bar.navigate(index)
                    }
                }
            }
            // A mouse wheel scrolls the strip sideways when it does not fit.
            WheelHandler {
                onWheel: event => tabStrip.flick(event.angleDelta.y * 8, 0)
            }
        }

        ToolButton {
            objectName: "refreshButton"
            visible: bar.refreshable
            contentItem: Icon { name: "refresh"; size: 22; color: Theme.colors.textSecondary }
            ToolTip.visible: hovered
            ToolTip.text: "Refresh"
            ToolTip.delay: 400
            onClicked: bar.refresh()
            Accessible.name: "Refresh"
        }
    }
}
