import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvanel

// The control row under the seek bar, left to right: play, previous, back and
// forward 10 seconds, next, the queue's loop and shuffle, volume; then brightness, speed, aspect and zoom, the
// subtitle and audio menus for local videos, quality for resolved links, and
// picture-in-picture and full screen.
RowLayout {
    id: row

    required property PlayerScreenState player
    property bool pictureInPictureAvailable

    signal previous
    signal next
    signal pictureInPicture

    readonly property bool hints: player.showShortcutHints

    spacing: Theme.spacing.xxxs

    OverlayButton {
        objectName: "playerPlayButton"
        iconName: row.player.playing ? "pause" : "play_arrow"
        iconSize: Theme.iconSize.xxl
        tip: PlayerControlTexts.hint(row.player.playing ? qsTr("Pause") : qsTr("Play"), qsTr("Space"), row.hints)
        onActivated: row.player.togglePlay()
    }
    OverlayButton {
        objectName: "playerPreviousButton"
        iconName: "skip_previous"
        available: row.player.hasPrevious
        tip: PlayerControlTexts.hint(qsTr("Previous"), qsTr("Ctrl+\u2190"), row.hints)
        onActivated: row.previous()
    }
    OverlayButton {
        objectName: "playerBackwardButton"
        iconName: "replay_10"
        tip: PlayerControlTexts.hint(qsTr("Backward 10 Seconds"), "\u2190", row.hints)
        onActivated: row.player.seekBackward()
    }
    OverlayButton {
        objectName: "playerForwardButton"
        iconName: "forward_10"
        tip: PlayerControlTexts.hint(qsTr("Forward 10 Seconds"), "\u2192", row.hints)
        onActivated: row.player.seekForward()
    }
    OverlayButton {
        objectName: "playerNextButton"
        iconName: "skip_next"
        available: row.player.hasNext
        tip: PlayerControlTexts.hint(qsTr("Next"), qsTr("Ctrl+\u2192"), row.hints)
        onActivated: row.next()
    }
    OverlayButton {
        objectName: "playerLoopButton"
        iconName: row.player.loopMode === PlaybackOrchestrator.One ? "repeat_one" : "repeat"
        opacity: row.player.loopMode === PlaybackOrchestrator.Off ? 0.6 : 1
        tip: PlayerControlTexts.hint(PlayerControlTexts.loopLabel(row.player.loopMode),
                                     PlayerControlTexts.keyName(PlayerActions.CycleLoop), row.hints)
        onActivated: row.player.actions.trigger(PlayerActions.CycleLoop)
    }
    OverlayButton {
        objectName: "playerShuffleButton"
        iconName: "shuffle"
        opacity: row.player.shuffle ? 1 : 0.6
        tip: PlayerControlTexts.hint(PlayerControlTexts.shuffleLabel(row.player.shuffle),
                                     PlayerControlTexts.keyName(PlayerActions.ToggleShuffle), row.hints)
        onActivated: row.player.actions.trigger(PlayerActions.ToggleShuffle)
    }
    VolumeControl {
        volumeFraction: row.player.volume / 100
        muted: row.player.muted
        tip: PlayerControlTexts.hint(qsTr("Mute"), qsTr("M"), row.hints)
        onToggleMute: row.player.toggleMute()
        onVolumeRequested: percent => row.player.setVolume(percent)
    }
    Item { Layout.fillWidth: true }
    BrightnessControl {
        brightness: row.player.brightness
        onBrightnessRequested: value => row.player.setBrightness(value)
    }
    OptionChip {
        objectName: "playerSpeedChip"
        text: PlayerControlTexts.zoomLabel(row.player.speed)
        tip: PlayerControlTexts.speedTooltip(row.hints)
        options: PlayerControlTexts.speeds
        current: row.player.speed
        onChosen: value => row.player.setSpeed(value)
    }
    OptionChip {
        objectName: "playerAspectChip"
        text: PlayerControlTexts.aspectChipLabel(row.player.aspectLabel)
        tip: qsTr("Aspect ratio")
        options: PlayerControlTexts.aspects
        current: row.player.aspectLabel
        onChosen: value => row.player.setAspectRatio(value)
    }
    OptionChip {
        objectName: "playerZoomChip"
        text: PlayerControlTexts.zoomLabel(row.player.zoom)
        tip: qsTr("Zoom")
        options: PlayerControlTexts.zooms
        current: row.player.zoom
        onChosen: value => row.player.setZoom(value)
    }
    SubtitleSelector {
        visible: row.player.isLocalVideo
        tracks: row.player.subtitleTracks
        activeId: row.player.activeSubtitleTrack
        offsetMs: row.player.subtitleOffsetMs
        onlineOffered: row.player.isLocalVideo
        onTrackChosen: id => row.player.setSubtitleTrack(id)
        onLoadExternal: row.player.loadExternalSubtitle()
        onSearchOnline: row.player.loadOnlineSubtitle()
        onNudge: deltaMs => row.player.nudgeSubtitleOffset(deltaMs)
        onResetTiming: row.player.resetSubtitleOffset()
    }
    TrackMenuButton {
        objectName: "playerAudioSelector"
        visible: row.player.isLocalVideo
        iconName: "audiotrack"
        tip: qsTr("Audio track")
        tracks: row.player.audioTracks
        activeId: row.player.activeAudioTrack
        onTrackChosen: id => row.player.setAudioTrack(id)
    }
    OptionChip {
        objectName: "playerQualityChip"
        visible: row.player.isResolvableNetwork
        text: PlayerControlTexts.qualityLabel(row.player.qualityHeight)
        tip: qsTr("Quality")
        options: PlayerControlTexts.qualities
        current: row.player.qualityHeight
        onChosen: value => row.player.setQuality(value)
    }
    OverlayButton {
        objectName: "playerPipButton"
        iconName: "picture_in_picture_alt"
        tip: qsTr("Picture-in-Picture")
        available: row.pictureInPictureAvailable
        onActivated: row.pictureInPicture()
    }
    OverlayButton {
        objectName: "playerFullscreenButton"
        iconName: row.player.fullscreen ? "fullscreen_exit" : "fullscreen"
        tip: PlayerControlTexts.hint(qsTr("Fullscreen"), qsTr("F"), row.hints)
        onActivated: row.player.setFullscreen(!row.player.fullscreen)
    }
}
