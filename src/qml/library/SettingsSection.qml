import QtQuick
import QtQuick.Layouts
import Corvanel
import Corvanel.Components

// A settings card: an accent icon and the title above the section's content.
DesktopCard {
    id: section

    property string title
    property string icon
    default property alias sectionContent: body.data

    padding: Theme.spacing.xxl
    implicitHeight: column.implicitHeight + 48

    ColumnLayout {
        id: column
        width: parent.width
        spacing: Theme.spacing.l
        RowLayout {
            spacing: Theme.spacing.sm
            Icon { name: section.icon; size: Theme.iconSize.l; color: "#1E9FE0" }
            Text {
                text: section.title
                color: Theme.colors.onSurface
                font.pixelSize: Theme.type.title
                font.weight: Theme.weight.emphasis
            }
        }
        ColumnLayout {
            id: body
            Layout.fillWidth: true
            spacing: Theme.spacing.sm
        }
    }
}
