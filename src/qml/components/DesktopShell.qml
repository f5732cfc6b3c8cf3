import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import Corvanel

// The frame of every screen: background with a soft accent glow at the top, the
// header bar, and the screen's body below it.
Item {
    id: shell

    property int selectedIndex: 0
    property bool refreshable: false
    // A screen that covers the frame (the player in full screen) hides it, so that
    // neither the pointer nor Tab reaches what cannot be seen.
    property bool frameShown: true
    default property alias body: bodyArea.data

    signal navigate(int index)
    signal refresh

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.pageBackground
    }
    // An elliptical glow, centred on the top edge, drawn as a circle squeezed
    // vertically: shapes draw on every scene graph, shader effects do not.
    Shape {
        id: glow
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: Math.min(parent.height, 520)
        readonly property real radiusX: width * 0.55
        readonly property real radiusY: height * 0.9
        readonly property real squeeze: radiusX > 0 ? radiusY / radiusX : 1
        transform: Scale { yScale: glow.squeeze }

        ShapePath {
            strokeColor: "transparent"
            fillGradient: RadialGradient {
                centerX: glow.width / 2
                centerY: 0
                centerRadius: glow.radiusX
                focalX: centerX
                focalY: centerY
                GradientStop {
                    position: 0
                    color: Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b,
                                   Theme.dark ? 0.16 : 0.10)
                }
                GradientStop { position: 0.5; color: "transparent" }
            }
            startX: 0; startY: 0
            PathLine { x: glow.width; y: 0 }
            PathLine { x: glow.width; y: glow.height / glow.squeeze }
            PathLine { x: 0; y: glow.height / glow.squeeze }
            PathLine { x: 0; y: 0 }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        HeaderBar {
            Layout.fillWidth: true
            visible: shell.frameShown
            selectedIndex: shell.selectedIndex
            refreshable: shell.refreshable
            onNavigate: index => shell.navigate(index)
            onRefresh: shell.refresh()
        }
        Item {
            id: bodyArea
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
}
