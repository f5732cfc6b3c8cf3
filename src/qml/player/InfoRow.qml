import QtQuick
import Corvanel

// A label in a 140-wide muted column and its value beside it.
Row {
    id: row

    property string label
    property string value

    spacing: Theme.spacing.s
    Text {
        width: 140
        text: row.label
        color: Theme.colors.textSecondary
        font.pixelSize: Theme.type.bodySmall
    }
    Text {
        width: row.width - 148
        text: row.value
        color: Theme.colors.onSurface
        font.pixelSize: Theme.type.bodySmall
        font.weight: Theme.weight.medium
        wrapMode: Text.WrapAnywhere
    }
}
