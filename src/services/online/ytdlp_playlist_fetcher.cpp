/*
 * Lists a playlist by running yt-dlp and reading one record from each printed line.
 * fetchPlaylist() makes two runs, one for the header and one for the entries, and returns
 * everything together. streamPlaylist() makes one run and passes entries to its callbacks while
 * the tool is still printing. Both run without a time limit and report a bad exit as
 * PlaylistException, but a streaming caller may already have received entries by then.
 */
#include "services/online/ytdlp_playlist_fetcher.h"

#include "services/online/playlist_links.h"
#include "services/online/playlist_record.h"
#include "services/online/tool_process.h"
#include "services/online/ytdlp_command.h"

#include <QCoreApplication>

namespace {

// Runaway output is reported like a tool error; a start failure passes on as it is.
template <typename T> QCoro::Task<T> overflowAsPlaylistError(QCoro::Task<T> task) {
    try {
        T result = co_await std::move(task);
        co_return result;
    } catch (const ToolRunError& error) {
        if (error.kind() == ToolRunError::Kind::OutputTooLarge)
            throw PlaylistException(error.message());
        throw;
    }
}

// Not a coroutine itself: run() takes its parameters by value, so `arguments` need not outlive
// this call.
QCoro::Task<ToolOutput> runTool(const QStringList& arguments) {
    return overflowAsPlaylistError(
        ToolProcess::run(YtDlpCommand::toolPath(), arguments, ToolProcess::kNoLimit));
}

// The run's trimmed standard error, or `fallback` when it printed none.
PlaylistException runFailure(const QByteArray& standardError, const char* fallback) {
    const QString message = QString::fromUtf8(standardError).trimmed();
    return PlaylistException(message.isEmpty() ? QString::fromLatin1(fallback) : message);
}

// A run that ended badly after it had printed some entries: what came is not the
// whole playlist.
PlaylistException cutShort(const ToolOutput& end) {
    // With exit code 1 and "ERROR: gone" in standard error, the message ends in ": gone". A tool
    // ended by a signal has code -1 and no code worth showing, so the sentence just closes with a
    // full stop.
    const QString stopped =
        QCoreApplication::translate("YtDlpPlaylistFetcher", "yt-dlp stopped before the end of the playlist");
    if (end.exitCode < 0)
        return PlaylistException(stopped + QLatin1Char('.'));
    return PlaylistException(stopped + QStringLiteral(": ") +
                             YtDlpCommand::failureMessage(end.standardError, end.exitCode));
}

// Lines that do not read as a record are skipped without an error, so an empty result is possible
// even after a good exit.
QList<PlaylistRecord> records(const QByteArray& output) {
    QList<PlaylistRecord> result;
    for (const QByteArray& line : output.split('\n')) {
        if (auto record = PlaylistRecord::read(line))
            result.append(*std::move(record));
    }
    return result;
}

// A prefix test that also covers https; an empty field fails it, and the callers then choose
// another picture.
bool isImageUrl(const QString& text) {
    return text.startsWith(QLatin1String("http"));
}

// An entry is used when it has an id and a title.
QList<PlaylistVideoInfo> readVideos(const QList<PlaylistRecord>& entries) {
    QList<PlaylistVideoInfo> videos;
    for (const PlaylistRecord& entry : entries) {
        if (entry.videoId.isEmpty() || entry.title.isEmpty())
            continue;
        videos.append(
            {entry.videoId, entry.title,
             isImageUrl(entry.thumbnail) ? entry.thumbnail : PlaylistLinks::youtubeThumb(entry.videoId)});
    }
    return videos;
}

// The header run and the entry runs print the same template and differ only in "--flat-playlist",
// so records() can read the output of either.
QStringList listingArguments(bool flat, const QString& url) {
    QStringList listing{QStringLiteral("--print"), PlaylistRecord::kTemplate};
    if (flat)
        listing.prepend(QStringLiteral("--flat-playlist"));
    return YtDlpCommand::playlistArguments(listing, url);
}

} // namespace

QStringList YtDlpPlaylistFetcher::headerArguments(const QString& url) {
    return listingArguments(false, url);
}

QStringList YtDlpPlaylistFetcher::videoArguments(const QString& url) {
    return listingArguments(true, url);
}

QStringList YtDlpPlaylistFetcher::streamArguments(const QString& url) {
    return listingArguments(true, url);
}

// The header run must succeed and name a playlist id before the second run starts. An entry run
// that exits well with no usable videos still gives a valid, empty playlist.
QCoro::Task<PlaylistInfo> YtDlpPlaylistFetcher::fetchPlaylist(QString url) {
    const ToolOutput header = co_await runTool(headerArguments(url));
    if (header.exitCode != 0)
        throw runFailure(header.standardError, "Failed to fetch playlist info");
    const QList<PlaylistRecord> headerRecords = records(header.standardOutput);
    // Tested before first() is used below, which must not be called on an empty list.
    if (headerRecords.isEmpty() || headerRecords.first().playlistId.isEmpty())
        throw PlaylistException(
            QCoreApplication::translate("YtDlpPlaylistFetcher", "Could not extract playlist ID"));
    const PlaylistRecord& first = headerRecords.first();
    PlaylistInfo info;
    info.playlistId = first.playlistId;
    // An empty mix title becomes "Mix" when the mix is labelled.
    info.title = first.playlistTitle.isEmpty() && !PlaylistLinks::isYouTubeMix(info.playlistId)
                     ? QCoreApplication::translate("YtDlpPlaylistFetcher", "Untitled")
                     : first.playlistTitle;
    if (isImageUrl(first.playlistThumbnail))
        info.thumbnail = first.playlistThumbnail;

    const ToolOutput entries = co_await runTool(videoArguments(url));
    if (entries.exitCode != 0)
        throw runFailure(entries.standardError, "Failed to fetch playlist videos");
    info.videos = readVideos(records(entries.standardOutput));

    // Has to follow readVideos(), because the first video's picture stands in when the header has
    // none.
    if (!info.thumbnail && !info.videos.isEmpty())
        info.thumbnail = info.videos.first().thumbnail;
    co_return info;
}

// The process lives in this coroutine's frame, so an exception from a callback destroys it and
// thereby kills the tool. Each callback is awaited before the next line is read, which keeps the
// entries in order.
QCoro::Task<> YtDlpPlaylistFetcher::streamPlaylist(QString url, MetaCallback onMeta, EntryCallback onEntry) {
    ToolProcess process(YtDlpCommand::toolPath(), streamArguments(url));
    process.start();
    int reported = 0;
    for (;;) {
        const std::optional<QByteArray> line = co_await overflowAsPlaylistError(process.readLine());
        if (!line)
            break;
        const std::optional<PlaylistRecord> entry = PlaylistRecord::read(*line);
        if (!entry || entry->videoId.isEmpty())
            continue;
        // Sent once, just before the first usable entry and with that entry's playlist fields. A
        // run without usable entries never calls it.
        if (reported == 0)
            co_await onMeta(entry->playlistId, entry->playlistTitle);
        // Unlike readVideos(), an entry without a title is kept and shown under its id.
        co_await onEntry(entry->videoId, entry->title.isEmpty() ? entry->videoId : entry->title, reported);
        // Counts reported entries, not lines: if the second of three lines is skipped, the others
        // get indexes 0 and 1.
        ++reported;
    }
    // The end of the lines says nothing about success; the exit code and standard error come from
    // finish().
    const ToolOutput end = co_await overflowAsPlaylistError(process.finish(ToolProcess::kNoLimit));
    if (end.exitCode == 0)
        co_return;
    // A run that ends well without entries has already returned, so this is a failure before
    // anything was reported. Later failures go to cutShort(), as the caller then holds a partial
    // list.
    if (reported == 0)
        throw runFailure(end.standardError, "Failed to fetch playlist");
    throw cutShort(end);
}
