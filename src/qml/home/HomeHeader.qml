import QtQuick
import Corvanel

// The product name and what the screen is for.
Column {
    spacing: 6
    Text {
        text: qsTr("Corvanel")
        color: Theme.colors.onSurface
        font.pixelSize: 34
        font.weight: Font.Bold
    }
    Text {
        text: qsTr("Manage Local and Online Videos")
        color: Theme.colors.textSecondary
        font.pixelSize: 15
    }
}
