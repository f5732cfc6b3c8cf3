import QtQuick
import QtQuick.Controls
import Corvanel

// The filled search field of the screens' toolbars: a search icon before the text
// and an accent outline while it has the focus.
TextField {
    id: field

    Accessible.name: placeholderText
    leftPadding: searchIcon.anchors.leftMargin + searchIcon.size + Theme.spacing.s
    color: Theme.colors.onSurface
    background: Rectangle {
        implicitHeight: 44
        radius: Theme.radius.l
        color: Qt.rgba(Theme.colors.onSurface.r, Theme.colors.onSurface.g, Theme.colors.onSurface.b,
                       Theme.dark ? 0.06 : 0.04)
        border.width: field.activeFocus ? 1.5 : 0
        border.color: Theme.colors.accent
    }
    Icon {
        id: searchIcon
        name: "search"
        size: Theme.iconSize.ml
        color: Theme.colors.textSecondary
        anchors.left: parent.left
        anchors.leftMargin: Theme.spacing.ml
        anchors.verticalCenter: parent.verticalCenter
    }
}
