import QtQuick
import Qt5Compat.GraphicalEffects
import Corvanel

// Paints the accent gradient, left to right, through the shape of `shape`.
// Loaded by its address, and only where shader effects draw, so that the effects
// module is not loaded at start-up on the software scene graph.
LinearGradient {
    required property Item shape

    source: shape
    start: Qt.point(0, 0)
    end: Qt.point(width, 0)
    gradient: Gradient {
        GradientStop { position: 0; color: Theme.colors.accent }
        GradientStop { position: 1; color: Theme.colors.accentEnd }
    }
}
