import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Corvanel

// A menu entry for one of several choices: the chosen one is bold in the accent
// colour with a check mark; the others show no box.
MenuItem {
    id: entry

    property bool chosen

    font.bold: chosen
    Material.foreground: chosen ? Theme.colors.accent : Theme.colors.onSurface
    leftPadding: indicator.x + indicator.width + Theme.spacing.m
    indicator: Icon {
        x: Theme.spacing.ml
        anchors.verticalCenter: parent.verticalCenter
        visible: entry.chosen
        name: "check"
        size: Theme.iconSize.m
        color: Theme.colors.accent
    }
}
