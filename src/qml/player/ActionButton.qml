import QtQuick
import QtQuick.Controls
import Corvanel
import Corvanel.Components

// An outlined, rounded button with an icon that grows a little under the pointer.
Button {
    id: button

    property string iconName
    // The longest label the button can show. It is always as wide as that, so a
    // change of label moves no button of its row.
    property string widestText

    font.capitalization: Font.MixedCase
    font.pixelSize: Theme.type.bodySmall
    scale: hovered ? 1.03 : 1
    Behavior on scale { NumberAnimation { duration: 150 } }
    // Qt's own press action leaves a button unclicked; assistive technology presses through this.
    Accessible.onPressAction: button.clicked()
    // The widest label's measure, kept outside the content: ids inside it would
    // stop the style from deferring it.
    TextMetrics {
        id: widest
        font: button.font
        text: button.widestText
    }
    contentItem: Row {
        spacing: Theme.spacing.xs
        Icon {
            name: button.iconName
            size: Theme.iconSize.m
            color: Theme.colors.accent
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            width: Math.ceil(Math.max(implicitWidth, widest.advanceWidth))
            text: button.text
            font: button.font
            color: Theme.colors.onSurface
            horizontalAlignment: Text.AlignHCenter
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    background: Rectangle {
        implicitHeight: 38
        radius: Theme.radius.ml
        color: button.down ? Theme.colors.surfaceVariant : "transparent"
        border.width: 1
        border.color: Theme.colors.outline
    }
}
