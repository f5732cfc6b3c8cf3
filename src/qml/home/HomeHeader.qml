import QtQuick
import Corvanel

// The product name and what the screen is for.
Column {
    spacing: 6
    Text {
        text: "Corvanel"
        color: Theme.colors.onSurface
        font.pixelSize: 34
        font.weight: Font.Bold
    }
    Text {
        text: "Manage Local and Online Videos"
        color: Theme.colors.textSecondary
        font.pixelSize: 15
    }
}
