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

    spacing: Theme.spacing.xxxs

    OverlayButton {
        objectName: "playerPlayButton"
        iconName: row.loader.playing ? "pause" : "play_arrow"
        iconSize: Theme.iconSize.xxl
        tip: PlayerControlTexts.hint(row.loader.playing ? qsTr("Pause") : qsTr("Play"), qsTr("Space"), row.hints)
        onActivated: row.session.togglePlay()
    }
    OverlayButton {
        objectName: "playerPreviousButton"
        iconName: "skip_previous"
        available: row.playback.hasPrevious
        tip: PlayerControlTexts.hint(qsTr("Previous"), qsTr("Ctrl+\u2190"), row.hints)
        onActivated: row.previous()
    }
    OverlayButton {
        objectName: "playerBackwardButton"
        iconName: "replay_10"
        tip: PlayerControlTexts.hint(qsTr("Backward 10 Seconds"), "\u2190", row.hints)
        onActivated: row.player.controls.seekBackward()
    }
    OverlayButton {
        objectName: "playerForwardButton"
        iconName: "forward_10"
        tip: PlayerControlTexts.hint(qsTr("Forward 10 Seconds"), "\u2192", row.hints)
        onActivated: row.player.controls.seekForward()
    }
    OverlayButton {
        objectName: "playerNextButton"
        iconName: "skip_next"
        available: row.playback.hasNext
        tip: PlayerControlTexts.hint(qsTr("Next"), qsTr("Ctrl+\u2192"), row.hints)
        onActivated: row.next()
    }
    OverlayButton {
        objectName: "playerLoopButton"
        iconName: row.playback.loopMode === PlaybackOrchestrator.One ? "repeat_one" : "repeat"
        opacity: row.playback.loopMode === PlaybackOrchestrator.Off ? 0.6 : 1
        tip: PlayerControlTexts.hint(PlayerControlTexts.loopLabel(row.playback.loopMode),
                                     PlayerControlTexts.keyName(PlayerActions.CycleLoop), row.hints)
        onActivated: row.actions.trigger(PlayerActions.CycleLoop)
    }
    OverlayButton {
        objectName: "playerShuffleButton"
        iconName: "shuffle"
        opacity: row.playback.shuffle ? 1 : 0.6
        tip: PlayerControlTexts.hint(PlayerControlTexts.shuffleLabel(row.playback.shuffle),
                                     PlayerControlTexts.keyName(PlayerActions.ToggleShuffle), row.hints)
        onActivated: row.actions.trigger(PlayerActions.ToggleShuffle)
    }
    VolumeControl {
        volumeFraction: row.tuning.volume / 100
        muted: row.tuning.muted
        tip: PlayerControlTexts.hint(qsTr("Mute"), qsTr("M"), row.hints)
        onToggleMute: row.tuning.toggleMute()
        onVolumeRequested: percent => row.session.setVolume(percent)
    }
    Item { Layout.fillWidth: true }
    BrightnessControl {
        brightness: row.tuning.brightness
        onBrightnessRequested: value => row.tuning.setBrightness(value)
    }
    OptionChip {
        objectName: "playerSpeedChip"
        text: PlayerControlTexts.zoomLabel(row.tuning.speed)
        tip: PlayerControlTexts.speedTooltip(row.hints)
        options: PlayerControlTexts.speeds
        current: row.tuning.speed
        onChosen: value => row.tuning.setSpeed(value)
    }
    OptionChip {
        objectName: "playerAspectChip"
        text: PlayerControlTexts.aspectChipLabel(row.tuning.aspectLabel)
        tip: qsTr("Aspect ratio")
        options: PlayerControlTexts.aspects
        current: row.tuning.aspectLabel
        onChosen: value => row.tuning.setAspectRatio(value)
    }
    OptionChip {
        objectName: "playerZoomChip"
        text: PlayerControlTexts.zoomLabel(row.tuning.zoom)
        tip: qsTr("Zoom")
        options: PlayerControlTexts.zooms
        current: row.tuning.zoom
        onChosen: value => row.tuning.setZoom(value)
    }
    SubtitleSelector {
        visible: row.loader.isLocalVideo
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
        objectName: "playerAudioSelector"
        visible: row.loader.isLocalVideo
        iconName: "audiotrack"
        tip: qsTr("Audio track")
        tracks: row.player.audioTracks
        onTrackChosen: id => row.player.controls.setAudioTrack(id)
    }
    OptionChip {
        objectName: "playerQualityChip"
        visible: row.loader.isResolvableNetwork
        text: PlayerControlTexts.qualityLabel(row.loader.qualityHeight)
        tip: qsTr("Quality")
        options: PlayerControlTexts.qualities
        current: row.loader.qualityHeight
        onChosen: value => row.loader.setQuality(value)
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
        iconName: row.actions.fullscreen ? "fullscreen_exit" : "fullscreen"
        tip: PlayerControlTexts.hint(qsTr("Fullscreen"), qsTr("F"), row.hints)
        onActivated: row.actions.fullscreen = !row.actions.fullscreen
    }
}
