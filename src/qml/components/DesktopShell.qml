import QtQuick
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Corvanel

// The frame of every screen: background with a soft accent glow at the top, the
// header bar, and the screen's body below it.
Item {
    id: shell

    property int selectedIndex: 0
    property bool refreshable: false
    default property alias body: bodyArea.data

    signal navigate(int index)
    signal refresh

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.pageBackground
    }
    RadialGradient {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: Math.min(parent.height, 520)
        horizontalRadius: width * 0.55
        verticalRadius: height * 0.9
        verticalOffset: -height / 2
        gradient: Gradient {
            GradientStop {
                position: 0
                color: Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b,
                               Theme.dark ? 0.16 : 0.10)
            }
            GradientStop { position: 0.5; color: "transparent" }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        HeaderBar {
            Layout.fillWidth: true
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
