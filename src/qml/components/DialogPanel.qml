import QtQuick
import Corvanel

// The panel behind a dialog. The style's own panel draws its shadow with a shader
// effect, which the software scene graph skips together with the panel itself.
Rectangle {
    color: Theme.colors.surface
    radius: Theme.radius.card
    border.width: 1
    border.color: Theme.colors.outlineVariant
}
