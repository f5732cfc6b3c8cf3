import QtQuick
import Corvanel

// A section whose screen is not part of the program yet: its title in the frame.
DesktopShell {
    id: placeholder

    required property int section
    readonly property var navItem: ScreenWidgets.navItems[section]

    selectedIndex: section
    EmptyStateView {
        anchors.fill: parent
        title: placeholder.navItem.label
        icon: placeholder.navItem.activeIcon
        iconFamily: ScreenWidgets.navIconFontFamily
    }
}
