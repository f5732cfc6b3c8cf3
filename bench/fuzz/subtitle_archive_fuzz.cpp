// A downloaded subtitle archive, unpacked under a small limit.
#include "fuzz_input.h"
#include "services/subtitles/subtitle_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr qint64 limit = 64 * 1024;
    const SubtitleArchive::Extracted found = SubtitleArchive::firstSubtitle(fuzzBytes(data, size), limit);
    if (found.content.size() > limit)
        __builtin_trap();
    return 0;
}
