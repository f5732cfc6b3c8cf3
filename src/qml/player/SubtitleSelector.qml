import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvanel
import Corvanel.Components

// The subtitle menu: the listed tracks, loading a file, the online search (when
// offered) and the timing row.
TrackMenuButton {
    id: selector

    property int offsetMs
    property bool onlineOffered

    signal loadExternal
    signal searchOnline
    signal nudge(int deltaMs)
    signal resetTiming

    objectName: "playerSubtitleSelector"
    iconName: "subtitles"
    tip: qsTr("Subtitles")

    MenuSeparator { visible: selector.tracks.count > 0; height: visible ? implicitHeight : 0 }
    MenuItem {
        objectName: "loadExternalSubtitle"
        text: qsTr("Load External Subtitle")
        onTriggered: selector.loadExternal()
    }
    MenuItem {
        objectName: "searchOnlineSubtitles"
        text: qsTr("Search Online Subtitles")
        visible: selector.onlineOffered
        height: visible ? implicitHeight : 0
        onTriggered: selector.searchOnline()
    }
    MenuSeparator {}
    RowLayout {
        width: parent ? parent.width : implicitWidth
        spacing: Theme.spacing.xxxs

        Text {
            Layout.leftMargin: Theme.spacing.m
            text: qsTr("Timing")
            color: Theme.colors.onSurface
            font.pixelSize: Theme.type.bodySmall
        }
        ToolButton {
            objectName: "subtitlesEarlier"
            contentItem: Icon { name: "remove"; size: Theme.iconSize.m }
            ToolTip.visible: hovered
            ToolTip.text: qsTr("Subtitles earlier")
            Accessible.name: ToolTip.text
            onClicked: selector.nudge(-500)
        }
        Text {
            objectName: "subtitleOffsetLabel"
            text: PlayerControlTexts.offsetLabel(selector.offsetMs)
            color: Theme.colors.onSurface
            font.pixelSize: Theme.type.bodySmall
        }
        ToolButton {
            objectName: "subtitlesLater"
            contentItem: Icon { name: "add"; size: Theme.iconSize.m }
            ToolTip.visible: hovered
            ToolTip.text: qsTr("Subtitles later")
            Accessible.name: ToolTip.text
            onClicked: selector.nudge(500)
        }
        ToolButton {
            objectName: "resetSubtitleTiming"
            contentItem: Icon { name: "restart_alt"; size: Theme.iconSize.m }
            ToolTip.visible: hovered
            ToolTip.text: qsTr("Reset timing")
            Accessible.name: ToolTip.text
            onClicked: selector.resetTiming()
        }
    }
}
