import QtQuick
import Corvanel

// A small badge naming where a video comes from; sourceType is a VideoSourceType value.
Rectangle {
    id: sourceBadge

    property int sourceType: 0
    readonly property sourceBadgeInfo badge: ScreenWidgets.sourceBadge(sourceType)

    implicitWidth: row.implicitWidth + 12
    implicitHeight: 22
    radius: Theme.radius.sm
    color: Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.14)
    Row {
        id: row
        anchors.centerIn: parent
        spacing: Theme.spacing.xxs
        Icon { name: sourceBadge.badge.icon; size: Theme.iconSize.xxs; color: Theme.colors.accent }
        Text {
            text: sourceBadge.badge.label
            color: Theme.colors.accent
            font.pixelSize: Theme.type.caption
            font.weight: Theme.weight.emphasis
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
