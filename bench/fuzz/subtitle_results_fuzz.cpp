// The subtitle service's search answers, in both dialects.
#include "fuzz_input.h"
#include "services/subtitles/subtitle_search_results.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray body = fuzzBytes(data, size);
    SubtitleSearchResults::top(SubtitleSearchResults::fromApiResponse(body));
    SubtitleSearchResults::top(SubtitleSearchResults::fromLegacyResponse(body));
    return 0;
}
