// A subtitle file's content, judged before it may reach the engine.
#include "fuzz_input.h"
#include "services/subtitles/subtitle_file_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const SubtitleFileCheck::Verdict verdict = SubtitleFileCheck::checkContent(fuzzBytes(data, size));
    if (verdict.accepted != verdict.message.isEmpty())
        __builtin_trap(); // a refusal always says why
    return 0;
}
