import QtQuick
import Qt5Compat.GraphicalEffects
import Corvanel

// A rounded card on the card fill. A tappable card reacts to the pointer: it rises
// by 2 pixels, its border turns to the accent and its shadow deepens.
Item {
    id: card

    property bool tappable: false
    property real padding: 16
    default property alias content: inner.data
    readonly property bool hovered: tappable && hover.hovered

    signal tapped

    implicitWidth: inner.childrenRect.width + 2 * padding
    implicitHeight: inner.childrenRect.height + 2 * padding

    // A glow needs no offscreen copy of the card, so long lists of cards stay cheap.
    // The software scene graph draws no shader effects: a plain shade stands in.
    RectangularGlow {
        visible: GraphicsInfo.api !== GraphicsInfo.Software
        x: face.x
        y: face.y + (card.hovered ? 6 : 2)
        width: face.width
        height: face.height
        glowRadius: card.hovered ? 14 : 5
        cornerRadius: face.radius + glowRadius
        color: Qt.rgba(0, 0, 0, Theme.dark ? 0.45 : 0.10)
        Behavior on glowRadius { NumberAnimation { duration: 200 } }
        Behavior on y { NumberAnimation { duration: 200 } }
    }
    Rectangle {
        visible: GraphicsInfo.api === GraphicsInfo.Software
        x: face.x
        y: face.y + (card.hovered ? 4 : 1)
        width: face.width
        height: face.height
        radius: face.radius
        color: Qt.rgba(0, 0, 0, Theme.dark ? 0.35 : (card.hovered ? 0.10 : 0.05))
        Behavior on y { NumberAnimation { duration: 200 } }
    }
    Rectangle {
        id: face
        width: parent.width
        height: parent.height
        y: card.hovered ? -2 : 0
        radius: 16
        color: Theme.colors.cardFill
        border.width: 1
        border.color: card.hovered ? Theme.colors.accent
                                   : Qt.rgba(Theme.colors.outline.r, Theme.colors.outline.g, Theme.colors.outline.b, 0.22)
        Behavior on y { NumberAnimation { duration: 200 } }
        Behavior on border.color { ColorAnimation { duration: 200 } }

        MouseArea {
            anchors.fill: parent
            enabled: card.tappable
            cursorShape: card.tappable ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: card.tapped()
        }
        Item {
            id: inner
            anchors.fill: parent
            anchors.margins: card.padding
        }
    }
    HoverHandler {
        id: hover
        enabled: card.tappable
    }
}
