import QtQuick
import Corvanel

// A short accent bar beside a bold title and a muted subtitle.
Row {
    id: header

    property string title
    property string subtitle

    spacing: Theme.spacing.m
    Rectangle {
        width: 4
        height: titleColumn.height - 4
        anchors.verticalCenter: parent.verticalCenter
        radius: Theme.radius.xs
        color: Theme.colors.accent
    }
    Column {
        id: titleColumn
        spacing: Theme.spacing.xxxs
        Text {
            text: header.title
            color: Theme.colors.onSurface
            font.pixelSize: Theme.type.headline
            font.weight: Theme.weight.strong
        }
        Text {
            text: header.subtitle
            visible: header.subtitle.length > 0
            color: Theme.colors.textSecondary
            font.pixelSize: Theme.type.bodySmall
        }
    }
}
