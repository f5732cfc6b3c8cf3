/*
 * Builds yt-dlp command lines for a playlist link, runs the tool and turns its printed text into
 * playlist and video records. fetchPlaylist waits for two complete runs and reads their lines by
 * position, while streamPlaylist reads one run as it prints and passes usable videos to callbacks.
 * The order of the printed fields in the argument builders is a contract with these readers, so
 * change both together.
 */
#include "services/online/ytdlp_playlist_fetcher.h"

#include "services/online/playlist_links.h"
#include "services/online/tool_process.h"
#include "services/online/ytdlp_command.h"

namespace {

// yt-dlp prints this for a field that has no value.
const QString kNotAvailable = QStringLiteral("NA");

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

QCoro::Task<ToolOutput> runTool(const QStringList& arguments) {
    return overflowAsPlaylistError(
        ToolProcess::run(YtDlpCommand::toolPath(), arguments, ToolProcess::kNoLimit));
}

// The run's trimmed standard error, or `fallback` when it printed none.
PlaylistException runFailure(const QByteArray& standardError, const char* fallback) {
    // The tool's own words win; the fallback covers a failure that printed nothing but white
    // space.
    const QString message = QString::fromUtf8(standardError).trimmed();
    return PlaylistException(message.isEmpty() ? QString::fromLatin1(fallback) : message);
}

QStringList trimmedLines(const QByteArray& output) {
    // Empty lines are kept because readers go by position: a blank title must still occupy its
    // line. Trimming also removes the carriage return of Windows line ends.
    QStringList lines = QString::fromUtf8(output).split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = line.trimmed();
    return lines;
}

bool isImageUrl(const QString& text) {
    return text != kNotAvailable && text.startsWith(QLatin1String("http"));
}

// Groups of three lines (id, title, thumbnail); a group needs an id and a title.
QList<PlaylistVideoInfo> readVideos(QStringList lines) {
    // This can also remove an empty thumbnail line of the last video, which is why the third line
    // of a group is optional below.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QList<PlaylistVideoInfo> videos;
    // Five lines give groups at 0 and 3, the second without a thumbnail. With four lines the group
    // at 3 has no title line (4 < 4 fails) and is dropped.
    for (qsizetype i = 0; i + 1 < lines.size(); i += 3) {
        const QString& id = lines[i];
        const QString& title = lines[i + 1];
        // Skipping still advances by three lines, so the groups after it stay aligned.
        if (id.isEmpty() || title.isEmpty())
            continue;
        const QString thumbnail = i + 2 < lines.size() ? lines[i + 2] : QString();
        videos.append({id, title, isImageUrl(thumbnail) ? thumbnail : PlaylistLinks::youtubeThumb(id)});
    }
    return videos;
}

QString orEmptyIfNotAvailable(const QString& text) {
    return text == kNotAvailable ? QString() : text;
}

} // namespace

QStringList YtDlpPlaylistFetcher::headerArguments(const QString& url) {
    return YtDlpCommand::playlistArguments({QStringLiteral("--print"), QStringLiteral("%(playlist_id)s"),
                                            QStringLiteral("--print"), QStringLiteral("%(playlist_title)s"),
                                            QStringLiteral("--print"),
                                            QStringLiteral("%(playlist_thumbnail)s")},
                                           url);
}

// readVideos expects exactly this order, one value per line and three lines per video.
QStringList YtDlpPlaylistFetcher::videoArguments(const QString& url) {
    return YtDlpCommand::playlistArguments({QStringLiteral("--flat-playlist"), QStringLiteral("--print"),
                                            QStringLiteral("%(id)s"), QStringLiteral("--print"),
                                            QStringLiteral("%(title)s"), QStringLiteral("--print"),
                                            QStringLiteral("%(thumbnail)s")},
                                           url);
}

// One line carries a whole video, so a single readLine is enough to report it. The playlist's id
// and title are repeated on every line, and streamPlaylist takes them from the first usable one.
QStringList YtDlpPlaylistFetcher::streamArguments(const QString& url) {
    return YtDlpCommand::playlistArguments(
        {QStringLiteral("--flat-playlist"), QStringLiteral("--print"),
         QStringLiteral("%(playlist_id)s\t%(playlist_title)s\t%(id)s\t%(title)s")},
        url);
}

QCoro::Task<PlaylistInfo> YtDlpPlaylistFetcher::fetchPlaylist(QString url) {
    const ToolOutput header = co_await runTool(headerArguments(url));
    if (header.exitCode != 0)
        throw runFailure(header.standardError, "Failed to fetch playlist info");
    const QStringList headerLines = trimmedLines(header.standardOutput);
    PlaylistInfo info;
    // value(0) gives an empty string when there is no such line, which the check below turns into
    // an error. Lines after the third are ignored.
    info.playlistId = headerLines.value(0);
    info.title = headerLines.size() >= 2 ? headerLines[1] : QStringLiteral("Untitled");
    if (headerLines.size() >= 3)
        info.thumbnail = headerLines[2];
    // Tested before the second run, so that run is not started for a playlist without an id.
    if (info.playlistId.isEmpty())
        throw PlaylistException(QStringLiteral("Could not extract playlist ID"));

    const ToolOutput entries = co_await runTool(videoArguments(url));
    if (entries.exitCode != 0)
        throw runFailure(entries.standardError, "Failed to fetch playlist videos");
    info.videos = readVideos(trimmedLines(entries.standardOutput));

    // Must come before the fallback below: "NA" or an empty line still counts as a set thumbnail,
    // and would keep the first video's picture from being used. With no videos the thumbnail stays
    // unset.
    if (info.thumbnail && !isImageUrl(*info.thumbnail))
        info.thumbnail.reset();
    if (!info.thumbnail && !info.videos.isEmpty())
        info.thumbnail = info.videos.first().thumbnail;
    co_return info;
}

QCoro::Task<> YtDlpPlaylistFetcher::streamPlaylist(QString url, MetaCallback onMeta, EntryCallback onEntry) {
    ToolProcess process(YtDlpCommand::toolPath(), streamArguments(url));
    process.start();
    // Counts reported videos, not lines, so skipped lines leave no gaps in the index. It also
    // marks when onMeta is due and whether a failed exit matters.
    int reported = 0;
    for (;;) {
        // Runaway output throws here even after videos were reported; the leniency at the end
        // covers the exit code alone.
        const std::optional<QByteArray> line = co_await overflowAsPlaylistError(process.readLine());
        if (!line)
            break;
        // Fields are trimmed one by one: trimming the whole line first would cut the
        // tab before an empty title and lose that video.
        QStringList parts = QString::fromUtf8(*line).split(QLatin1Char('\t'));
        for (QString& part : parts)
            part = part.trimmed();
        if (parts.size() < 4)
            continue;
        const QString& videoId = parts[2];
        if (videoId.isEmpty() || videoId == kNotAvailable)
            continue;
        // Awaited before the first onEntry, so a receiver knows the playlist before its videos.
        // When no line is usable, onMeta is not called at all.
        if (reported == 0)
            co_await onMeta(orEmptyIfNotAvailable(parts[0]), orEmptyIfNotAvailable(parts[1]));
        const QString title = parts[3].isEmpty() ? videoId : parts[3];
        co_await onEntry(videoId, title, reported);
        ++reported;
    }
    // The exit code and error text are available once the output has ended, hence the separate
    // wait.
    const ToolOutput end = co_await overflowAsPlaylistError(process.finish(ToolProcess::kNoLimit));
    // A clean exit without any video returns normally, with neither callback called.
    if (end.exitCode != 0 && reported == 0)
        throw runFailure(end.standardError, "Failed to fetch playlist");
}
