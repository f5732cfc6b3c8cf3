import QtQuick
import Corvanel

// The product name and what the screen is for.
Column {
    spacing: Theme.spacing.xs
    Text {
        text: qsTr("Corvanel")
        color: Theme.colors.onSurface
        font.pixelSize: Theme.type.displayLarge
        font.weight: Theme.weight.strong
    }
    Text {
        text: qsTr("Manage Local and Online Videos")
        color: Theme.colors.textSecondary
        font.pixelSize: Theme.type.titleSmall
    }
}
