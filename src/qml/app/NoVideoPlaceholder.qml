import QtQuick
import Corvanel
import Corvanel.Components

// The player section with nothing loaded.
DesktopShell {
    id: shell

    objectName: "noVideoPlaceholder"
    selectedIndex: AppNavigation.Player

    Column {
        anchors.centerIn: parent
        spacing: Theme.spacing.m
        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "play_circle_outline"
            size: 72
            color: Theme.colors.textSecondary
            opacity: 0.35
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("No video playing")
            color: Theme.colors.onSurface
            font.pixelSize: Theme.type.headline
            font.weight: Theme.weight.emphasis
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Go to Home and pick a video to play.")
            color: Theme.colors.textSecondary
            opacity: 0.7
            font.pixelSize: Theme.type.body
        }
        Item { width: 1; height: 8 }
        FilledButton {
            objectName: "goHomeButton"
            anchors.horizontalCenter: parent.horizontalCenter
            iconName: "home"
            text: qsTr("Go to Home")
            onClicked: shell.navigate(AppNavigation.Home)
        }
    }
}
