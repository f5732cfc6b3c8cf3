import QtQuick
import QtQuick.Controls
import Corvanel

// A menu on a panel of the program's own: the style's panel draws its shadow with a
// shader effect, which the software scene graph skips together with the panel. It
// is as wide as its widest entry.
Menu {
    id: menu

    width: {
        let widest = 200
        for (let i = 0; i < count; ++i) {
            const entry = itemAt(i)
            if (entry)
                widest = Math.max(widest, entry.implicitWidth)
        }
        return widest + leftPadding + rightPadding
    }
    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 40
        color: Theme.colors.surface
        radius: Theme.radius.m
        border.width: 1
        border.color: Theme.colors.outlineVariant
    }
}
