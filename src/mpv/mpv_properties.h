#pragma once

#include <QLatin1StringView>

// Every mpv option, property, command and node key the program uses, in one place,
// and the option sets its engines start with. The views come from string literals,
// so data() is a null-terminated C string that can go straight to the mpv C API; a
// QLatin1StringView also converts to QString.

// Set before the core starts (the option sets below also start with some of the
// properties).
namespace MpvOption {
inline constexpr QLatin1StringView Hwdec{"hwdec"};
inline constexpr QLatin1StringView Vo{"vo"};
inline constexpr QLatin1StringView Ao{"ao"};
inline constexpr QLatin1StringView Idle{"idle"};
inline constexpr QLatin1StringView KeepOpen{"keep-open"};
inline constexpr QLatin1StringView Config{"config"};
inline constexpr QLatin1StringView LoadScripts{"load-scripts"};
inline constexpr QLatin1StringView Osc{"osc"};
inline constexpr QLatin1StringView Ytdl{"ytdl"};
inline constexpr QLatin1StringView AccessReferences{"access-references"};
inline constexpr QLatin1StringView LoadUnsafePlaylists{"load-unsafe-playlists"};
inline constexpr QLatin1StringView DemuxerLavfO{"demuxer-lavf-o"};
inline constexpr QLatin1StringView StreamLavfO{"stream-lavf-o"};
inline constexpr QLatin1StringView VdLavcThreads{"vd-lavc-threads"};
inline constexpr QLatin1StringView ZimgThreads{"zimg-threads"};
inline constexpr QLatin1StringView VideoLatencyHacks{"video-latency-hacks"};
inline constexpr QLatin1StringView LoadStatsOverlay{"load-stats-overlay"};
inline constexpr QLatin1StringView LoadOsdConsole{"load-osd-console"};
inline constexpr QLatin1StringView LoadAutoProfiles{"load-auto-profiles"};
inline constexpr QLatin1StringView SubFontProvider{"sub-font-provider"};
inline constexpr QLatin1StringView AudioClientName{"audio-client-name"};
inline constexpr QLatin1StringView VideoTimingOffset{"video-timing-offset"};
inline constexpr QLatin1StringView ScreenshotSw{"screenshot-sw"};
inline constexpr QLatin1StringView VolumeMax{"volume-max"};
inline constexpr QLatin1StringView InputMediaKeys{"input-media-keys"};
inline constexpr QLatin1StringView InputVoKeyboard{"input-vo-keyboard"};
inline constexpr QLatin1StringView InputDefaultBindings{"input-default-bindings"};
inline constexpr QLatin1StringView SubAuto{"sub-auto"};
inline constexpr QLatin1StringView SubFontSize{"sub-font-size"};
inline constexpr QLatin1StringView SubColor{"sub-color"};
inline constexpr QLatin1StringView SubBackColor{"sub-back-color"};
inline constexpr QLatin1StringView SubBorderSize{"sub-border-size"};
inline constexpr QLatin1StringView SubMarginX{"sub-margin-x"};
inline constexpr QLatin1StringView SubScaleByWindow{"sub-scale-by-window"};
inline constexpr QLatin1StringView AudioFileAuto{"audio-file-auto"};
inline constexpr QLatin1StringView CoverArtAuto{"cover-art-auto"};
inline constexpr QLatin1StringView TrackAutoSelection{"track-auto-selection"};
} // namespace MpvOption

namespace MpvProperty {
// Observed by the engine.
inline constexpr QLatin1StringView Pause{"pause"};
inline constexpr QLatin1StringView IdleActive{"idle-active"};
inline constexpr QLatin1StringView EofReached{"eof-reached"};
inline constexpr QLatin1StringView TimePos{"time-pos"};
inline constexpr QLatin1StringView Duration{"duration"};
inline constexpr QLatin1StringView PausedForCache{"paused-for-cache"};
inline constexpr QLatin1StringView TrackList{"track-list"};
inline constexpr QLatin1StringView TrackCount{"track-list/count"};
inline constexpr QLatin1StringView Aid{"aid"};
inline constexpr QLatin1StringView Sid{"sid"};
inline constexpr QLatin1StringView Width{"width"};
inline constexpr QLatin1StringView Height{"height"};
inline constexpr QLatin1StringView ChapterList{"chapter-list"};
// Set by the engine's own operations.
inline constexpr QLatin1StringView Speed{"speed"};
inline constexpr QLatin1StringView Volume{"volume"};
// Read by the frame grabber.
inline constexpr QLatin1StringView Vid{"vid"};
// Set by the player through setMpvProperty.
inline constexpr QLatin1StringView AudioPitchCorrection{"audio-pitch-correction"};
inline constexpr QLatin1StringView VideoAspectOverride{"video-aspect-override"};
inline constexpr QLatin1StringView VideoZoom{"video-zoom"};
inline constexpr QLatin1StringView SubDelay{"sub-delay"};
inline constexpr QLatin1StringView SubMarginY{"sub-margin-y"};
inline constexpr QLatin1StringView SubPos{"sub-pos"};
inline constexpr QLatin1StringView Af{"af"};
inline constexpr QLatin1StringView Cache{"cache"};
inline constexpr QLatin1StringView CacheSecs{"cache-secs"};
inline constexpr QLatin1StringView DemuxerReadaheadSecs{"demuxer-readahead-secs"};
inline constexpr QLatin1StringView DemuxerMaxBytes{"demuxer-max-bytes"};
inline constexpr QLatin1StringView DemuxerMaxBackBytes{"demuxer-max-back-bytes"};
inline constexpr QLatin1StringView CachePause{"cache-pause"};
inline constexpr QLatin1StringView CachePauseWait{"cache-pause-wait"};
inline constexpr QLatin1StringView CachePauseInitial{"cache-pause-initial"};
inline constexpr QLatin1StringView NetworkTimeout{"network-timeout"};
} // namespace MpvProperty

namespace MpvCommand {
inline constexpr QLatin1StringView Loadfile{"loadfile"};
inline constexpr QLatin1StringView Stop{"stop"};
inline constexpr QLatin1StringView Seek{"seek"};
inline constexpr QLatin1StringView Cycle{"cycle"};
inline constexpr QLatin1StringView ScreenshotRaw{"screenshot-raw"};
inline constexpr QLatin1StringView ScreenshotToFile{"screenshot-to-file"};
inline constexpr QLatin1StringView SubAdd{"sub-add"};
inline constexpr QLatin1StringView AudioAdd{"audio-add"};
// Arguments.
inline constexpr QLatin1StringView Replace{"replace"};
inline constexpr QLatin1StringView Absolute{"absolute"};
inline constexpr QLatin1StringView AbsoluteExact{"absolute+exact"};
inline constexpr QLatin1StringView AbsoluteKeyframes{"absolute+keyframes"};
inline constexpr QLatin1StringView Select{"select"};
// Added as if the engine had found it itself: its track choice decides.
inline constexpr QLatin1StringView Auto{"auto"};
inline constexpr QLatin1StringView Video{"video"};
} // namespace MpvCommand

// Values and node keys read back from mpv.
namespace MpvValue {
// For the FFmpeg layer: open local files only, never a network address.
inline constexpr QLatin1StringView FileProtocolOnly{"protocol_whitelist=file"};
inline constexpr QLatin1StringView Yes{"yes"};
inline constexpr QLatin1StringView No{"no"};
inline constexpr QLatin1StringView Auto{"auto"};
inline constexpr QLatin1StringView AutoSafe{"auto-safe"};
inline constexpr QLatin1StringView Null{"null"};
inline constexpr QLatin1StringView None{"none"};
inline constexpr QLatin1StringView Libmpv{"libmpv"};
inline constexpr QLatin1StringView LogLevelError{"error"};
inline constexpr QLatin1StringView LogLevelWarn{"warn"};
inline constexpr QLatin1StringView LogLevelInfo{"info"};
inline constexpr QLatin1StringView LogLevelVerbose{"v"};
// The log module that opens the sound output; its errors mean there is none.
inline constexpr QLatin1StringView LogPrefixAudioOutput{"ao"};
// The log modules of FFmpeg and of mpv's VA-API support, and how FFmpeg's device
// context begins its lines.
inline constexpr QLatin1StringView LogPrefixFfmpeg{"ffmpeg"};
inline constexpr QLatin1StringView LogPrefixVaapi{"vaapi"};
inline constexpr QLatin1StringView LogTextDeviceContext{"AVHWDeviceContext:"};
inline constexpr QLatin1StringView TrackTypeAudio{"audio"};
inline constexpr QLatin1StringView TrackTypeSub{"sub"};
inline constexpr QLatin1StringView TrackTypeVideo{"video"};
inline constexpr QLatin1StringView KeyId{"id"};
inline constexpr QLatin1StringView KeyType{"type"};
inline constexpr QLatin1StringView KeyTitle{"title"};
inline constexpr QLatin1StringView KeyTime{"time"};
inline constexpr QLatin1StringView KeyLang{"lang"};
inline constexpr QLatin1StringView KeyAlbumArt{"albumart"};
inline constexpr QLatin1StringView KeyDemuxWidth{"demux-w"};
inline constexpr QLatin1StringView KeyDemuxHeight{"demux-h"};
inline constexpr QLatin1StringView KeyPlaylistEntryId{"playlist_entry_id"};
inline constexpr QLatin1StringView KeyW{"w"};
inline constexpr QLatin1StringView KeyH{"h"};
inline constexpr QLatin1StringView KeyStride{"stride"};
inline constexpr QLatin1StringView KeyFormat{"format"};
inline constexpr QLatin1StringView KeyData{"data"};
inline constexpr QLatin1StringView FormatBgr0{"bgr0"};
inline constexpr QLatin1StringView FormatRgb0{"rgb0"};
} // namespace MpvValue

// One option and its value, set before the core starts.
struct MpvSetting {
    QLatin1StringView name;
    QLatin1StringView value;
};

namespace MpvOptionSet {

// The application's player: hardware decoding by the decoders mpv holds safe
// (VA-API, NVDEC and their copy-back forms, not the V4L2, CUVID and QSV wrapper
// decoders, whose probes fail aloud on every desktop without them; the engine turns
// it off where the system shows no graphics device at all), video through the
// render API, an idle core between files, the last frame kept at the end of a file
// (the video stays loaded, paused), none of mpv's built-in scripts (links arrive
// resolved, and the program has its own controls), frames requested when due
// rather than ahead of time (so drawing one never makes the window's render thread
// wait), snapshots from the decoded frame (no round trip through the render
// thread), keys left to the program, and a volume that may go up to 200 %.
inline constexpr MpvSetting Player[] = {
    {MpvOption::Hwdec, MpvValue::AutoSafe},
    {MpvOption::Vo, MpvValue::Libmpv},
    {MpvOption::Idle, MpvValue::Yes},
    {MpvOption::KeepOpen, MpvValue::Yes},
    {MpvOption::Ytdl, MpvValue::No},
    {MpvOption::LoadStatsOverlay, MpvValue::No},
    {MpvOption::LoadOsdConsole, MpvValue::No},
    {MpvOption::LoadAutoProfiles, MpvValue::No},
    {MpvOption::AudioClientName, QLatin1StringView("corvanel")},
    {MpvOption::VideoTimingOffset, QLatin1StringView("0")},
    {MpvOption::ScreenshotSw, MpvValue::Yes},
    {MpvOption::VolumeMax, QLatin1StringView("200")},
    {MpvOption::InputMediaKeys, MpvValue::No},
    {MpvOption::InputVoKeyboard, MpvValue::No},
    {MpvOption::InputDefaultBindings, MpvValue::No},
    // Subtitle files beside the video are checked before they are added (the
    // player screen does it): one the engine loaded by itself could stall it.
    {MpvOption::SubAuto, MpvValue::No},
    // The subtitles' look: white 32-pixel text on a translucent black box, 16
    // pixels from the sides and 24 from the bottom, whatever the window's size.
    {MpvOption::SubFontSize, QLatin1StringView("32")},
    {MpvOption::SubColor, QLatin1StringView("#FFFFFFFF")},
    {MpvOption::SubBackColor, QLatin1StringView("#AA000000")},
    {MpvOption::SubBorderSize, QLatin1StringView("0")},
    {MpvOption::SubMarginX, QLatin1StringView("16")},
    {MpvProperty::SubMarginY, QLatin1StringView("24")},
    {MpvOption::SubScaleByWindow, MpvValue::No},
};

// The short-lived engines of thumbnails and probes: no window, sound, subtitles,
// configuration files or scripts, paused, on the processor, one decoder thread and
// no read-ahead or cache beyond one frame (or each costs tens of MiB). A file named
// like a video may be an EDL or a playlist full of links: a scan opens nothing it
// refers to, and neither a list's entries nor what the demuxer would fetch may use
// any protocol but local files, so no engine looking at a file the user did not
// choose reaches the network. Every supported libmpv knows these; a refusal means no
// engine.
inline constexpr MpvSetting FrameGrabber[] = {
    {MpvOption::Vo, MpvValue::Null},
    {MpvOption::Ao, MpvValue::Null},
    {MpvProperty::Aid, MpvValue::No},
    {MpvProperty::Sid, MpvValue::No},
    {MpvProperty::Pause, MpvValue::Yes},
    {MpvOption::Hwdec, MpvValue::No},
    {MpvOption::Config, MpvValue::No},
    {MpvOption::LoadScripts, MpvValue::No},
    {MpvOption::Ytdl, MpvValue::No},
    {MpvOption::AccessReferences, MpvValue::No},
    {MpvOption::LoadUnsafePlaylists, MpvValue::No},
    {MpvOption::DemuxerLavfO, MpvValue::FileProtocolOnly},
    {MpvOption::StreamLavfO, MpvValue::FileProtocolOnly},
    {MpvOption::KeepOpen, MpvValue::Yes},
    {MpvOption::Osc, MpvValue::No},
    {MpvOption::InputDefaultBindings, MpvValue::No},
    {MpvOption::VdLavcThreads, QLatin1StringView("1")},
    {MpvProperty::Cache, MpvValue::No},
    // Only what one frame needs is read and held; no folder is listed for
    // external subtitle or audio files.
    {MpvProperty::DemuxerReadaheadSecs, QLatin1StringView("0")},
    {MpvProperty::DemuxerMaxBytes, QLatin1StringView("4MiB")},
    {MpvProperty::DemuxerMaxBackBytes, QLatin1StringView("0")},
    {MpvOption::SubAuto, MpvValue::No},
    {MpvOption::AudioFileAuto, MpvValue::No},
};

// Built-in scripts and the font scan for on-screen text only cost the frame
// grabber start-up time; other versions may lack some of these options. The
// snapshot's conversion to RGB would otherwise start a thread per core for every
// picture, which costs more than the conversion (a 720p picture: 11 ms of processor
// time against 3), and playback would otherwise decode a frame more before it
// reports the frame it stopped at. Neither changes a pixel of the picture.
inline constexpr MpvSetting FrameGrabberIfKnown[] = {
    {MpvOption::LoadStatsOverlay, MpvValue::No},   {MpvOption::LoadOsdConsole, MpvValue::No},
    {MpvOption::LoadAutoProfiles, MpvValue::No},   {MpvOption::SubFontProvider, MpvValue::None},
    {MpvOption::CoverArtAuto, MpvValue::No},       {MpvOption::ZimgThreads, QLatin1StringView("1")},
    {MpvOption::VideoLatencyHacks, MpvValue::Yes},
};

} // namespace MpvOptionSet
