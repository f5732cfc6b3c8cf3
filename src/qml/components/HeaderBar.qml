pragma ComponentBehavior: Bound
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
        anchors.leftMargin: Theme.spacing.xxl
        anchors.rightMargin: Theme.spacing.l
        spacing: Theme.spacing.xl

        ClickableItem {
            id: logo
            objectName: "logo"
            implicitWidth: logoRow.implicitWidth
            implicitHeight: logoRow.implicitHeight
            focusRingRadius: 8
            onClicked: bar.navigate(AppNavigation.Home)

            // Icon and name share one gradient from the accent colour.
            Row {
                id: logoRow
                spacing: Theme.spacing.s
                GradientText {
                    text: "play_circle_filled"
                    font.family: Theme.iconFontFamily
                    font.pixelSize: 30
                    startColor: Theme.colors.accent
                    endColor: Theme.colors.accentEnd
                    gradientOffset: x
                    gradientLength: logoRow.width
                }
                GradientText {
                    text: qsTr("Corvanel")
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.type.headline
                    font.weight: Theme.weight.strong
                    startColor: Theme.colors.accent
                    endColor: Theme.colors.accentEnd
                    gradientOffset: x
                    gradientLength: logoRow.width
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Corvanel")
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
                    spacing: Theme.spacing.xxs
                    Repeater {
                        id: tabItems
                        model: ScreenWidgets.navItems
                        HorizontalTabItem {
                            selected: index === bar.selectedIndex
                            onClicked: bar.navigate(index)
                            onActiveFocusChanged: if (activeFocus) tabStrip.reveal(index)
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
                    id: fade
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
                        GradientStop {
                            position: 0
                            color: Qt.rgba(fade.fadeTo.r, fade.fadeTo.g, fade.fadeTo.b, fade.leading ? 1 : 0)
                        }
                        GradientStop {
                            position: 1
                            color: Qt.rgba(fade.fadeTo.r, fade.fadeTo.g, fade.fadeTo.b, fade.leading ? 0 : 1)
                        }
                    }
                }
            }
        }

        ToolButton {
            id: refreshButton
            objectName: "refreshButton"
            visible: bar.refreshable
            contentItem: Icon { name: "refresh"; size: Theme.iconSize.l; color: Theme.colors.textSecondary }
            // A plain circle rather than the style's ripple, whose highlight the
            // software scene graph draws at the window's corner.
            background: Rectangle {
                objectName: "refreshHighlight"
                implicitWidth: 40
                implicitHeight: 40
                radius: width / 2
                color: Qt.rgba(Theme.colors.onSurface.r, Theme.colors.onSurface.g, Theme.colors.onSurface.b,
                               refreshButton.pressed ? 0.16 : refreshButton.hovered || refreshButton.visualFocus ? 0.08 : 0)
                border.width: refreshButton.visualFocus ? 2 : 0
                border.color: Theme.colors.accent
            }
            ToolTip.visible: hovered
            ToolTip.text: qsTr("Refresh")
            ToolTip.delay: 400
            onClicked: bar.refresh()
            Accessible.name: qsTr("Refresh")
        }
    }
}
