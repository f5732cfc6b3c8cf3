#pragma once

#include "models/ytdlp_types.h"
#include "services/online/tool_process.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The command lines of the external yt-dlp tool and the reading of what it
// prints. Every link is passed after the end-of-options marker "--", so a link
// that begins with "-" is never read as an option.
namespace YtDlpCommand {

// The tool beside the running executable when there is one, else "yt-dlp" from
// the program search path. Looked up again on every run.
QString toolPath();
// The same rule for a given executable folder.
QString toolPathIn(const QString& executableDir);

// The user's message when the tool cannot be started at all.
QString notInstalledMessage();

// The format selectors tried in order when resolving a link: H.264 MP4, VP9, best.
extern const std::array<QString, 3> kResolveSelectors;
// The selector of the metadata run.
extern const QString kMetadataSelector;

// A selector for streams capped at `height` pixel rows, falling back to the
// uncapped chain.
QString formatForHeight(int height);

// How often and how long a run may try over the network.
struct NetworkLimits {
    int extractorRetries;
    int socketTimeoutSeconds;
};

// Every run's command line: `options`, the network limits, `trailing`, then the
// end-of-options marker and the link.
QStringList commandLine(const QStringList& options, NetworkLimits limits, const QString& link,
                        const QStringList& trailing = {});

// Arguments of a stream resolution run with the given selector.
QStringList resolveArguments(const QString& format, const QString& url);
// Arguments of the metadata run (the link already normalized).
QStringList metadataArguments(const QString& normalizedUrl);
// Arguments of a playlist run that prints what `listing` asks for (its "--print"
// templates, after "--flat-playlist" when the entries are not to be resolved).
QStringList playlistArguments(const QStringList& listing, const QString& url);

// The user's message for a failed run: the text after the last "ERROR: " in
// standard error up to its line break, else the whole trimmed standard error, else
// "yt-dlp failed (code N)".
QString failureMessage(const QByteArray& standardError, int exitCode);

// True for an absolute http or https address with a host: the only thing a run's
// output may hand on as a stream.
bool isStreamUrl(const QString& text);

// The streams of a resolution run: the first two output lines that are stream
// addresses are the video and the audio URL. Throws YtDlpException for a non-zero
// exit or when no line is a URL.
YtDlpResult readStreams(const ToolOutput& output);

// What a metadata run's JSON object says; stream URLs only when they are stream
// addresses.
struct InfoJson {
    YtDlpMetadata metadata;
    std::optional<QString> videoUrl;
    std::optional<QString> audioUrl;
};

// Reads the JSON object printed by the metadata run; `fallbackThumbnail` stands in
// for a missing thumbnail. Throws std::runtime_error for text that is not one JSON
// object.
InfoJson readInfoJson(const QByteArray& standardOutput, const std::optional<QString>& fallbackThumbnail);

} // namespace YtDlpCommand
