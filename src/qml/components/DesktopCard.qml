pragma ComponentBehavior: Bound
import QtQuick
import Corvanel

// A rounded card on the card fill. A tappable card reacts to the pointer: it rises
// by 2 pixels, its border turns to the accent and its shadow deepens.
Item {
    id: card

    property bool tappable: false
    property real padding: Theme.spacing.l
    default property alias content: inner.data
    readonly property bool hovered: tappable && hover.hovered

    signal tapped

    implicitWidth: inner.childrenRect.width + 2 * padding
    implicitHeight: inner.childrenRect.height + 2 * padding

    // 0 at rest, 1 while hovered; the lift, the border and the shadow follow it.
    property real elevation: hovered ? 1 : 0
    Behavior on elevation { NumberAnimation { duration: 200 } }

    // The shadow: a few widening, fainter copies of the face below it. Plain
    // rectangles draw alike on every scene graph, which shader effects do not, and
    // need no offscreen copy, so long lists of cards stay cheap.
    Repeater {
        model: 3
        Rectangle {
            required property int index
            readonly property real spread: (index + 1) * (2 + 3 * card.elevation)
            x: face.x - spread
            y: face.y + 2 + 4 * card.elevation - spread
            width: face.width + 2 * spread
            height: face.height + 2 * spread
            radius: face.radius + spread
            color: Qt.rgba(0, 0, 0, (Theme.dark ? 0.14 : 0.03) * (1 + 0.5 * card.elevation))
        }
    }
    Rectangle {
        id: face
        width: parent.width
        height: parent.height
        y: -2 * card.elevation
        radius: Theme.radius.card
        color: Theme.colors.cardFill
        border.width: 1
        border.color: card.hovered ? Theme.colors.accent
                                   : Qt.rgba(Theme.colors.outline.r, Theme.colors.outline.g, Theme.colors.outline.b, 0.22)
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
