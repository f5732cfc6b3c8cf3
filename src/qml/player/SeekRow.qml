pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvanel
import Corvanel.Components

// The position clock, the seek bar (a fraction of the duration) with a mark at
// each chapter's start, and the duration. While the pointer is over the bar, the
// time under it shows above the bar, with the chapter's title there and the frame
// there when a preview source is given.
RowLayout {
    id: seekRow

    property real position
    property real duration
    property string durationLabel
    // The local file the hover preview takes frames from; empty: the time alone.
    property string previewSource
    required property ChapterListModel chapters

    // Where the handle's centre stands at a fraction, and the track's middle, in the bar.
    function barX(fraction: real): real {
        const handleWidth = bar.handle ? bar.handle.width : 0
        return bar.leftPadding + handleWidth / 2 + Math.min(Math.max(fraction, 0), 1) * (bar.availableWidth - handleWidth)
    }
    readonly property real barMiddle: bar.topPadding + bar.availableHeight / 2

    signal seek(real fraction)
    signal pointerMoved

    spacing: Theme.spacing.s

    Text {
        id: positionText
        objectName: "playerPositionText"
        text: ScreenShared.formatClock(seekRow.position)
        color: "white"
        font.pixelSize: Theme.type.label
    }
    AppSlider {
        id: bar
        objectName: "playerSeekBar"
        Accessible.name: qsTr("Position")
        Accessible.description: qsTr("%1 of %2").arg(positionText.text).arg(seekRow.durationLabel)
        Layout.fillWidth: true
        from: 0
        to: 1
        onMoved: seekRow.seek(value)

        // The fraction under a point, as the handle's centre would have it.
        function fractionAt(x: real): real {
            const handleWidth = bar.handle ? bar.handle.width : 0
            return (x - bar.leftPadding - handleWidth / 2) / Math.max(bar.availableWidth - handleWidth, 1)
        }

        Repeater {
            model: seekRow.chapters
            delegate: Rectangle {
                id: mark
                required property real time
                objectName: "seekChapterMark"
                // The first chapter starts with the bar: no mark there.
                visible: seekRow.duration > 0 && mark.time > 0
                x: seekRow.barX(seekRow.duration > 0 ? mark.time / seekRow.duration : 0) - mark.width / 2
                y: seekRow.barMiddle - mark.height / 2
                width: 3
                height: 8
                radius: 1
                color: "white"
                opacity: 0.85
            }
        }

        HoverHandler {
            id: barHover
            onPointChanged: if (barHover.hovered) {
                hoverPreview.hover(bar.fractionAt(barHover.point.position.x))
                seekRow.pointerMoved()
            }
            onHoveredChanged: if (!barHover.hovered) hoverPreview.leave()
        }

        Rectangle {
            id: previewBox
            objectName: "seekPreview"
            readonly property bool withFrame: hoverPreview.source.length > 0
            visible: hoverPreview.active
            x: Math.min(Math.max(barHover.point.position.x - previewBox.width / 2, 0), bar.width - previewBox.width)
            y: -previewBox.height - 4
            width: Math.max(previewBox.withFrame ? 164 : previewTime.implicitWidth + 16,
                            previewChapter.visible ? Math.min(previewChapter.implicitWidth + 16, 240) : 0)
            height: (previewBox.withFrame ? 92 + 2 : 0) + previewTime.implicitHeight + 8
                    + (previewChapter.visible ? previewChapter.implicitHeight + 2 : 0)
            radius: Theme.radius.sm
            color: Qt.rgba(0, 0, 0, 0.8)

            SeekPreviewImage {
                objectName: "seekPreviewFrame"
                visible: previewBox.withFrame
                x: 2
                y: 2
                width: 160
                height: 90
                preview: hoverPreview
            }
            Text {
                id: previewChapter
                objectName: "seekPreviewChapter"
                visible: text.length > 0
                anchors.horizontalCenter: previewBox.horizontalCenter
                anchors.bottom: previewTime.top
                anchors.bottomMargin: Theme.spacing.xxxs
                width: Math.min(implicitWidth, previewBox.width - 16)
                text: hoverPreview.chapterTitle
                color: "white"
                font.pixelSize: Theme.type.label
                font.weight: Theme.weight.emphasis
                elide: Text.ElideRight
            }
            Text {
                id: previewTime
                anchors.horizontalCenter: previewBox.horizontalCenter
                anchors.bottom: previewBox.bottom
                anchors.bottomMargin: Theme.spacing.xxs
                text: hoverPreview.timeText
                color: "white"
                font.pixelSize: Theme.type.label
            }
        }
    }
    SeekPreview {
        id: hoverPreview
        source: seekRow.previewSource
        duration: seekRow.duration
        chapters: seekRow.chapters
    }
    // Follows playback except while the user holds the handle.
    Binding {
        target: bar
        property: "value"
        value: seekRow.duration > 0 ? Math.min(Math.max(seekRow.position / seekRow.duration, 0), 1) : 0
        when: !bar.pressed
    }
    Text {
        objectName: "playerDurationText"
        text: seekRow.durationLabel
        color: "white"
        font.pixelSize: Theme.type.label
    }
}
