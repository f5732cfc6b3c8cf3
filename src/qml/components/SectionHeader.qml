import QtQuick
import Corvanel

// A short accent bar beside a bold title and a muted subtitle.
Row {
    id: header

    property string title
    property string subtitle

    spacing: 12
    Rectangle {
        width: 4
        height: titleColumn.height - 4
        anchors.verticalCenter: parent.verticalCenter
        radius: 2
        color: Theme.colors.accent
    }
    Column {
        id: titleColumn
        spacing: 2
        Text {
            text: header.title
            color: Theme.colors.onSurface
            font.pixelSize: 20
            font.weight: Font.Bold
        }
        Text {
            text: header.subtitle
            visible: header.subtitle.length > 0
            color: Theme.colors.textSecondary
            font.pixelSize: 13
        }
    }
}
