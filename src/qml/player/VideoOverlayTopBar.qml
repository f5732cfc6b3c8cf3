import QtQuick
import QtQuick.Layouts
import Corvanel
import Corvanel.Components

// The top bar over the video: back home, the source badge, the title and close.
Rectangle {
    id: bar

    property string title
    property int sourceType

    signal back
    signal close

    implicitHeight: 56
    gradient: Gradient {
        GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.7) }
        GradientStop { position: 1; color: "transparent" }
    }

    // Clicks on the bar go nowhere.
    MouseArea { anchors.fill: parent; hoverEnabled: false }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Theme.spacing.s
        anchors.rightMargin: Theme.spacing.s
        spacing: Theme.spacing.s

        OverlayButton {
            objectName: "playerBackButton"
            iconName: "arrow_back"
            tip: qsTr("Back to Home")
            onActivated: bar.back()
        }
        SourceBadge { sourceType: bar.sourceType }
        Text {
            objectName: "playerTitle"
            Layout.fillWidth: true
            text: bar.title
            elide: Text.ElideRight
            maximumLineCount: 1
            color: "white"
            font.pixelSize: Theme.type.titleSmall
            font.weight: Theme.weight.emphasis
        }
        OverlayButton {
            objectName: "playerCloseButton"
            iconName: "close"
            tip: qsTr("Close Video")
            onActivated: bar.close()
        }
    }
}
