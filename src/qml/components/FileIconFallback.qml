import QtQuick
import Corvanel

// The file type's icon, with the extension in a small label, on a neutral surface.
Rectangle {
    id: fallback

    property string fileName
    readonly property string extension: ScreenShared.extractExtension(fileName)

    color: Theme.colors.surfaceVariant
    Column {
        anchors.centerIn: parent
        spacing: Theme.spacing.xs
        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: ScreenShared.iconForVideoExtension(fallback.fileName)
            size: 36
            color: Theme.colors.textSecondary
        }
        Rectangle {
            visible: fallback.extension.length > 0
            anchors.horizontalCenter: parent.horizontalCenter
            width: extLabel.implicitWidth + 12
            height: extLabel.implicitHeight + 4
            radius: Theme.radius.s
            color: Qt.rgba(Theme.colors.onSurface.r, Theme.colors.onSurface.g, Theme.colors.onSurface.b, 0.10)
            Text {
                id: extLabel
                anchors.centerIn: parent
                text: fallback.extension
                font.pixelSize: Theme.type.badge
                font.weight: Theme.weight.strong
                color: Theme.colors.textSecondary
            }
        }
    }
}
