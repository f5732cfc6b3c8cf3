import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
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
            Loader {
                active: !logo.plain
                anchors.fill: logoRow
                Component.onCompleted: setSource(Qt.resolvedUrl("GradientFill.qml"), {shape: logoRow})
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: bar.navigate(0)
            }
            Accessible.role: Accessible.Button
            Accessible.name: "Corvanel"
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Flickable {
                id: tabStrip
                anchors.fill: parent
                contentWidth: tabs.width
                contentHeight: height
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                // Scrolls the strip just far enough to show the tab at `index`.
                function reveal(index) {
                    const tab = tabItems.itemAt(index)
                    if (!tab)
                        return
                    if (tab.x < contentX)
                        contentX = tab.x
                    else if (tab.x + tab.width > contentX + width)
                        contentX = tab.x + tab.width - width
                }
                onWidthChanged: reveal(bar.selectedIndex)
                Connections {
                    target: bar
                    function onSelectedIndexChanged() { tabStrip.reveal(bar.selectedIndex) }
                }

                Row {
                    id: tabs
                    y: (tabStrip.height - height) / 2
                    spacing: 4
                    Repeater {
                        id: tabItems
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

            // Where more tabs lie beyond an edge, the strip fades out towards it.
            Repeater {
                model: [true, false] // leading edge, trailing edge
                Rectangle {
                    required property bool modelData
                    readonly property bool leading: modelData
                    readonly property color fadeTo: Theme.colors.pageBackground
                    width: 32
                    height: tabStrip.height
                    x: leading ? 0 : tabStrip.width - width
                    visible: leading ? tabStrip.contentX > 1
                                     : tabStrip.contentX + tabStrip.width < tabStrip.contentWidth - 1
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: Qt.rgba(fadeTo.r, fadeTo.g, fadeTo.b, leading ? 1 : 0) }
                        GradientStop { position: 1; color: Qt.rgba(fadeTo.r, fadeTo.g, fadeTo.b, leading ? 0 : 1) }
                    }
                }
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
