#pragma once

#include <QLatin1StringView>

// Every mpv option, property, command and node key the program uses, in one place.
// The views come from string literals, so data() is a null-terminated C string that
// can go straight to the mpv C API; a QLatin1StringView also converts to QString.
namespace MpvOption {
inline constexpr QLatin1StringView Hwdec{"hwdec"};
inline constexpr QLatin1StringView Vo{"vo"};
inline constexpr QLatin1StringView Ao{"ao"};
inline constexpr QLatin1StringView Idle{"idle"};
inline constexpr QLatin1StringView Ytdl{"ytdl"};
inline constexpr QLatin1StringView LoadStatsOverlay{"load-stats-overlay"};
inline constexpr QLatin1StringView LoadOsdConsole{"load-osd-console"};
inline constexpr QLatin1StringView LoadAutoProfiles{"load-auto-profiles"};
inline constexpr QLatin1StringView AudioClientName{"audio-client-name"};
inline constexpr QLatin1StringView VideoTimingOffset{"video-timing-offset"};
inline constexpr QLatin1StringView ScreenshotSw{"screenshot-sw"};
} // namespace MpvOption

namespace MpvProperty {
// Observed by the engine.
inline constexpr QLatin1StringView Pause{"pause"};
inline constexpr QLatin1StringView IdleActive{"idle-active"};
inline constexpr QLatin1StringView TimePos{"time-pos"};
inline constexpr QLatin1StringView Duration{"duration"};
inline constexpr QLatin1StringView PausedForCache{"paused-for-cache"};
inline constexpr QLatin1StringView TrackList{"track-list"};
inline constexpr QLatin1StringView Aid{"aid"};
inline constexpr QLatin1StringView Sid{"sid"};
inline constexpr QLatin1StringView Width{"width"};
inline constexpr QLatin1StringView Height{"height"};
// Set by the engine's own operations.
inline constexpr QLatin1StringView Speed{"speed"};
inline constexpr QLatin1StringView Volume{"volume"};
// Set by the player through setProperty.
inline constexpr QLatin1StringView VolumeMax{"volume-max"};
inline constexpr QLatin1StringView InputMediaKeys{"input-media-keys"};
inline constexpr QLatin1StringView InputVoKeyboard{"input-vo-keyboard"};
inline constexpr QLatin1StringView InputDefaultBindings{"input-default-bindings"};
inline constexpr QLatin1StringView AudioPitchCorrection{"audio-pitch-correction"};
inline constexpr QLatin1StringView VideoAspectOverride{"video-aspect-override"};
inline constexpr QLatin1StringView VideoZoom{"video-zoom"};
inline constexpr QLatin1StringView SubDelay{"sub-delay"};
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
inline constexpr QLatin1StringView SubAdd{"sub-add"};
inline constexpr QLatin1StringView AudioAdd{"audio-add"};
// Arguments.
inline constexpr QLatin1StringView Replace{"replace"};
inline constexpr QLatin1StringView Absolute{"absolute"};
inline constexpr QLatin1StringView Select{"select"};
inline constexpr QLatin1StringView Video{"video"};
} // namespace MpvCommand

// Values and node keys read back from mpv.
namespace MpvValue {
inline constexpr QLatin1StringView Yes{"yes"};
inline constexpr QLatin1StringView No{"no"};
inline constexpr QLatin1StringView Auto{"auto"};
inline constexpr QLatin1StringView Null{"null"};
inline constexpr QLatin1StringView Libmpv{"libmpv"};
inline constexpr QLatin1StringView TrackTypeAudio{"audio"};
inline constexpr QLatin1StringView TrackTypeSub{"sub"};
inline constexpr QLatin1StringView KeyId{"id"};
inline constexpr QLatin1StringView KeyType{"type"};
inline constexpr QLatin1StringView KeyTitle{"title"};
inline constexpr QLatin1StringView KeyLang{"lang"};
inline constexpr QLatin1StringView KeyPlaylistEntryId{"playlist_entry_id"};
inline constexpr QLatin1StringView KeyW{"w"};
inline constexpr QLatin1StringView KeyH{"h"};
inline constexpr QLatin1StringView KeyStride{"stride"};
inline constexpr QLatin1StringView KeyFormat{"format"};
inline constexpr QLatin1StringView KeyData{"data"};
inline constexpr QLatin1StringView FormatBgr0{"bgr0"};
} // namespace MpvValue
