pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvanel
import Corvanel.Components

// The control row under the seek bar, left to right: play, previous, back and
// forward 10 seconds, next, the queue's loop and shuffle, volume; then brightness, speed, aspect and zoom, the
// subtitle and audio menus for local videos, quality for resolved links, and
// picture-in-picture and full screen.
// When the row is too narrow for all of them (a small window, longer texts), the
// secondary controls fold, in `foldOrder`, into the "More" menu before full
// screen; play, volume, the track menus and full screen always stay.
Item {
    id: row

    required property PlayerScreenState player
    required property PlaybackSession session
    required property PlaybackOrchestrator playback
    required property PlayerActions actions
    readonly property PlayerLoader loader: session.loader
    readonly property PlaybackTuning tuning: session.tuning
    property bool pictureInPictureAvailable

    signal previous
    signal next
    signal pictureInPicture

    readonly property bool hints: player.showShortcutHints

    // The first folds first.
    readonly property list<Item> foldOrder: [brightness, zoomChip, aspectChip, shuffleButton, loopButton,
        backwardButton, forwardButton, speedChip, pipButton, previousButton, nextButton, qualityChip]
    readonly property list<Item> kept: [playButton, volume, subtitleSelector, audioSelector, fullscreenButton]
    // The chips as entries of the "More" menu, in the row's order.
    readonly property var chipEntries: [
        { chip: speedChip, label: qsTr("Playback speed"), icon: "speed" },
        { chip: aspectChip, label: qsTr("Aspect ratio"), icon: "aspect_ratio" },
        { chip: zoomChip, label: qsTr("Zoom"), icon: "zoom_in" },
        { chip: qualityChip, label: qsTr("Quality"), icon: "high_quality" }
    ]
    // Whether the control belongs in the row for this video (not whether it is
    // shown now: while the overlay is hidden, nothing is).
    function applies(item: Item): bool {
        if (item === qualityChip)
            return row.loader.isResolvableNetwork
        if (item === subtitleSelector || item === audioSelector)
            return row.loader.isLocalVideo
        return true
    }
    // How many of foldOrder are in the menu.
    readonly property int foldedCount: {
        let room = row.width
        for (let i = 0; i < row.kept.length; ++i)
            if (row.applies(row.kept[i]))
                room -= row.kept[i].implicitWidth + row.spacing
        let wanted = 0
        for (let i = 0; i < row.foldOrder.length; ++i)
            if (row.applies(row.foldOrder[i]))
                wanted += row.foldOrder[i].implicitWidth + row.spacing
        if (wanted <= room)
            return 0
        // Shown from the last to fold, beside the "More" button.
        room -= moreButton.implicitWidth + row.spacing
        let folded = row.foldOrder.length
        for (let i = row.foldOrder.length - 1; i >= 0; --i) {
            const item = row.foldOrder[i]
            const width = row.applies(item) ? item.implicitWidth + row.spacing : 0
            if (width > room)
                break
            room -= width
            folded = i
        }
        return folded
    }
    function folds(item: Item): bool {
        for (let i = 0; i < row.foldedCount; ++i)
            if (row.foldOrder[i] === item)
                return true
        return false
    }

    readonly property real spacing: Theme.spacing.xxxs
    // The row asks for no width: it takes the bar's and folds to fit it, rather
    // than widening the bar past the picture. Two positioners, not a layout: a
    // layout misses the folding while the overlay is hidden.
    implicitHeight: Math.max(leftGroup.implicitHeight, rightGroup.implicitHeight)

    Row {
        id: leftGroup
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        spacing: row.spacing

        OverlayButton {
            id: playButton
            anchors.verticalCenter: parent.verticalCenter
            objectName: "playerPlayButton"
            iconName: row.loader.playing ? "pause" : "play_arrow"
            iconSize: Theme.iconSize.xxl
            tip: PlayerControlTexts.hint(row.loader.playing ? qsTr("Pause") : qsTr("Play"), qsTr("Space"), row.hints)
            onActivated: row.session.togglePlay()
        }
        OverlayButton {
            id: previousButton
            anchors.verticalCenter: parent.verticalCenter
            objectName: "playerPreviousButton"
            visible: !row.folds(previousButton)
            iconName: "skip_previous"
            available: row.playback.hasPrevious
            tip: PlayerControlTexts.hint(qsTr("Previous"), qsTr("Ctrl+\u2190"), row.hints)
            onActivated: row.previous()
        }
        OverlayButton {
            id: backwardButton
            anchors.verticalCenter: parent.verticalCenter
            objectName: "playerBackwardButton"
            visible: !row.folds(backwardButton)
            iconName: "replay_10"
            tip: PlayerControlTexts.hint(qsTr("Backward 10 Seconds"), "\u2190", row.hints)
            onActivated: row.player.controls.seekBackward()
        }
        OverlayButton {
            id: forwardButton
            anchors.verticalCenter: parent.verticalCenter
            objectName: "playerForwardButton"
            visible: !row.folds(forwardButton)
            iconName: "forward_10"
            tip: PlayerControlTexts.hint(qsTr("Forward 10 Seconds"), "\u2192", row.hints)
            onActivated: row.player.controls.seekForward()
        }
        OverlayButton {
            id: nextButton
            anchors.verticalCenter: parent.verticalCenter
            objectName: "playerNextButton"
            visible: !row.folds(nextButton)
            iconName: "skip_next"
            available: row.playback.hasNext
            tip: PlayerControlTexts.hint(qsTr("Next"), qsTr("Ctrl+\u2192"), row.hints)
            onActivated: row.next()
        }
        OverlayButton {
            id: loopButton
            anchors.verticalCenter: parent.verticalCenter
            objectName: "playerLoopButton"
            visible: !row.folds(loopButton)
            iconName: row.playback.loopMode === PlaybackOrchestrator.One ? "repeat_one" : "repeat"
            opacity: row.playback.loopMode === PlaybackOrchestrator.Off ? 0.6 : 1
            tip: PlayerControlTexts.hint(PlayerControlTexts.loopLabel(row.playback.loopMode),
                                         PlayerControlTexts.keyName(PlayerActions.CycleLoop), row.hints)
            onActivated: row.actions.trigger(PlayerActions.CycleLoop)
        }
        OverlayButton {
            id: shuffleButton
            anchors.verticalCenter: parent.verticalCenter
            objectName: "playerShuffleButton"
            visible: !row.folds(shuffleButton)
            iconName: "shuffle"
            opacity: row.playback.shuffle ? 1 : 0.6
            tip: PlayerControlTexts.hint(PlayerControlTexts.shuffleLabel(row.playback.shuffle),
                                         PlayerControlTexts.keyName(PlayerActions.ToggleShuffle), row.hints)
            onActivated: row.actions.trigger(PlayerActions.ToggleShuffle)
        }
        VolumeControl {
            id: volume
            anchors.verticalCenter: parent.verticalCenter
            volumeFraction: row.tuning.volume / 100
            muted: row.tuning.muted
            tip: PlayerControlTexts.hint(qsTr("Mute"), qsTr("M"), row.hints)
            onToggleMute: row.tuning.toggleMute()
            onVolumeRequested: percent => row.session.setVolume(percent)
        }
    }
    Row {
        id: rightGroup
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: row.spacing

        BrightnessControl {
            id: brightness
            anchors.verticalCenter: parent.verticalCenter
            visible: !row.folds(brightness)
            brightness: row.tuning.brightness
            onBrightnessRequested: value => row.tuning.setBrightness(value)
        }
        OptionChip {
            id: speedChip
            anchors.verticalCenter: parent.verticalCenter
            objectName: "playerSpeedChip"
            visible: !row.folds(speedChip)
            text: PlayerControlTexts.zoomLabel(row.tuning.speed)
            tip: PlayerControlTexts.speedTooltip(row.hints)
            options: PlayerControlTexts.speeds
            current: row.tuning.speed
            onChosen: value => row.tuning.setSpeed(value)
        }
        OptionChip {
            id: aspectChip
            anchors.verticalCenter: parent.verticalCenter
            objectName: "playerAspectChip"
            visible: !row.folds(aspectChip)
            text: PlayerControlTexts.aspectChipLabel(row.tuning.aspectLabel)
            tip: qsTr("Aspect ratio")
            options: PlayerControlTexts.aspects
            current: row.tuning.aspectLabel
            onChosen: value => row.tuning.setAspectRatio(value)
        }
        OptionChip {
            id: zoomChip
            anchors.verticalCenter: parent.verticalCenter
            objectName: "playerZoomChip"
            visible: !row.folds(zoomChip)
            text: PlayerControlTexts.zoomLabel(row.tuning.zoom)
            tip: qsTr("Zoom")
            options: PlayerControlTexts.zooms
            current: row.tuning.zoom
            onChosen: value => row.tuning.setZoom(value)
        }
        SubtitleSelector {
            id: subtitleSelector
            anchors.verticalCenter: parent.verticalCenter
            visible: row.applies(subtitleSelector)
            tracks: row.player.subtitleTracks
            offsetMs: row.session.prefs.subtitleOffsetMs
            onlineOffered: row.loader.isLocalVideo
            onTrackChosen: id => row.player.subtitles.setSubtitleTrack(id)
            onLoadExternal: row.player.subtitles.loadExternalSubtitle()
            onSearchOnline: row.player.subtitles.loadOnlineSubtitle()
            onNudge: deltaMs => row.player.subtitles.nudgeSubtitleOffset(deltaMs)
            onResetTiming: row.player.subtitles.resetSubtitleOffset()
        }
        TrackMenuButton {
            id: audioSelector
            anchors.verticalCenter: parent.verticalCenter
            objectName: "playerAudioSelector"
            visible: row.applies(audioSelector)
            iconName: "audiotrack"
            tip: qsTr("Audio track")
            tracks: row.player.audioTracks
            onTrackChosen: id => row.player.controls.setAudioTrack(id)
        }
        OptionChip {
            id: qualityChip
            anchors.verticalCenter: parent.verticalCenter
            objectName: "playerQualityChip"
            visible: row.applies(qualityChip) && !row.folds(qualityChip)
            text: PlayerControlTexts.qualityLabel(row.loader.qualityHeight)
            tip: qsTr("Quality")
            options: PlayerControlTexts.qualities
            current: row.loader.qualityHeight
            onChosen: value => row.loader.setQuality(value)
        }
        OverlayButton {
            id: pipButton
            anchors.verticalCenter: parent.verticalCenter
            objectName: "playerPipButton"
            visible: !row.folds(pipButton)
            iconName: "picture_in_picture_alt"
            tip: qsTr("Picture-in-Picture")
            available: row.pictureInPictureAvailable
            onActivated: row.pictureInPicture()
        }
        OverlayButton {
            id: moreButton
            anchors.verticalCenter: parent.verticalCenter
            objectName: "playerMoreButton"
            visible: row.foldedCount > 0
            iconName: "more_horiz"
            tip: qsTr("More")
            ToolTip.visible: hovered && !moreMenu.visible
            onActivated: moreMenu.open()

            // What is folded, in the row's order. A chip's entry opens its choices
            // in a menu of their own.
            AppMenu {
                id: moreMenu
                objectName: "playerMoreMenu"
                y: -height - 4

                IconMenuItem {
                    visible: row.folds(previousButton)
                    iconName: previousButton.iconName
                    text: qsTr("Previous")
                    enabled: previousButton.available
                    onTriggered: previousButton.activated()
                }
                IconMenuItem {
                    visible: row.folds(backwardButton)
                    iconName: backwardButton.iconName
                    text: qsTr("Backward 10 Seconds")
                    onTriggered: backwardButton.activated()
                }
                IconMenuItem {
                    visible: row.folds(forwardButton)
                    iconName: forwardButton.iconName
                    text: qsTr("Forward 10 Seconds")
                    onTriggered: forwardButton.activated()
                }
                IconMenuItem {
                    visible: row.folds(nextButton)
                    iconName: nextButton.iconName
                    text: qsTr("Next")
                    enabled: nextButton.available
                    onTriggered: nextButton.activated()
                }
                IconMenuItem {
                    visible: row.folds(loopButton)
                    iconName: loopButton.iconName
                    text: PlayerControlTexts.loopLabel(row.playback.loopMode)
                    onTriggered: loopButton.activated()
                }
                IconMenuItem {
                    visible: row.folds(shuffleButton)
                    iconName: shuffleButton.iconName
                    text: PlayerControlTexts.shuffleLabel(row.playback.shuffle)
                    onTriggered: shuffleButton.activated()
                }
                RowLayout {
                    objectName: "playerMoreBrightness"
                    visible: row.folds(brightness)
                    height: visible ? implicitHeight : 0
                    width: parent ? parent.width : implicitWidth
                    spacing: Theme.spacing.m

                    Icon {
                        Layout.leftMargin: Theme.spacing.ml
                        name: "brightness_6"
                        size: Theme.iconSize.m
                        color: Theme.colors.textSecondary
                    }
                    AppSlider {
                        Layout.fillWidth: true
                        Layout.rightMargin: Theme.spacing.ml
                        Accessible.name: qsTr("Brightness")
                        from: 0
                        to: 1
                        value: row.tuning.brightness
                        onMoved: row.tuning.setBrightness(value)
                    }
                }
                Repeater {
                    model: row.chipEntries
                    delegate: IconMenuItem {
                        required property var modelData
                        required property int index
                        objectName: modelData.chip.objectName + "Entry"
                        visible: row.folds(modelData.chip)
                        iconName: modelData.icon
                        text: qsTr("%1: %2", "a setting and its current value").arg(modelData.label).arg(modelData.chip.text)
                        onTriggered: (chipMenus.objectAt(index) as OptionMenu).open()
                    }
                }
                IconMenuItem {
                    visible: row.folds(pipButton)
                    iconName: pipButton.iconName
                    text: qsTr("Picture-in-Picture")
                    enabled: pipButton.available
                    onTriggered: pipButton.activated()
                }
            }
            // One menu of choices for each chip, made once: a menu whose entries
            // change while it opens trips its own bindings.
            Instantiator {
                id: chipMenus
                model: row.chipEntries
                delegate: OptionMenu {
                    required property var modelData
                    objectName: "playerMoreChoices"
                    parent: moreButton
                    y: -height - 4
                    options: modelData.chip.options
                    current: modelData.chip.current
                    onChosen: value => modelData.chip.chosen(value)
                }
            }
        }
        OverlayButton {
            id: fullscreenButton
            anchors.verticalCenter: parent.verticalCenter
            objectName: "playerFullscreenButton"
            iconName: row.actions.fullscreen ? "fullscreen_exit" : "fullscreen"
            tip: PlayerControlTexts.hint(qsTr("Fullscreen"), qsTr("F"), row.hints)
            onActivated: row.actions.fullscreen = !row.actions.fullscreen
        }
    }
}
