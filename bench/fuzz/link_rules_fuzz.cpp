// The rules applied to links the user pastes or a playlist holds.
#include "fuzz_input.h"
#include "services/online/online_link_rules.h"
#include "services/online/playlist_links.h"

// Decodes the input once and passes that string to each link helper in turn. Most answers are
// dropped, so an input fails only by crashing, throwing or tripping a sanitizer. Helpers that take
// an id run only when the link yielded one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString link = fuzzText(data, size);
    OnlineLinkRules::needsResolving(link);
    OnlineLinkRules::unsupportedReason(link);
    if (const auto id = OnlineLinkRules::youtubeVideoId(link))
        OnlineLinkRules::youtubeThumbnailUrl(*id);
    OnlineLinkRules::normalizeUrl(link);
    OnlineLinkRules::nonEmptyQueryParameter(link, QLatin1StringView("list"));
    if (const auto list = PlaylistLinks::extractPlaylistId(link))
        PlaylistLinks::isYouTubeMix(*list);
    PlaylistLinks::mixApproximateLabel(link);
    HomeLinkRules::isValidUrl(link);
    HomeLinkRules::youtubeVideoId(link);
    HomeLinkRules::isPlaylistUrl(link);
    return 0;
}
