// What yt-dlp prints: the metadata run's JSON and the resolution run's stream lines.
#include "fuzz_input.h"
#include "services/online/ytdlp_command.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzzBytes(data, size);
    try {
        const YtDlpCommand::InfoJson info =
            YtDlpCommand::readInfoJson(bytes, QStringLiteral("https://t/x.jpg"));
        for (const auto& url : {info.videoUrl, info.audioUrl})
            if (url && !YtDlpCommand::isStreamUrl(*url))
                __builtin_trap(); // only stream addresses may come out
    } catch (const std::runtime_error&) {
    }
    for (const int exitCode : {0, 1}) {
        try {
            const YtDlpResult result = YtDlpCommand::readStreams({exitCode, bytes, bytes});
            if (!YtDlpCommand::isStreamUrl(result.videoUrl))
                __builtin_trap();
        } catch (const YtDlpException&) {
        }
    }
    YtDlpCommand::failureMessage(bytes, 2);
    return 0;
}
