#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// One video of a fetched playlist.
struct PlaylistVideoInfo {
    QString videoId;
    QString title;
    QString thumbnail;
};

// A fetched playlist.
struct PlaylistInfo {
    QString playlistId;
    QString title;
    std::optional<QString> thumbnail;
    QList<PlaylistVideoInfo> videos;
};

// Reads a YouTube playlist with the yt-dlp tool (found as YtDlpCommand::toolPath
// finds it), which prints one PlaylistRecord per line; other lines are dropped.
// Stateless. Runs have no time limit: a fetch lasts as long as the tool runs. Every
// run's output is capped (ToolProcess::kDefaultOutputCap). Fails with
// PlaylistException for what the tool reports and for runaway output, with
// ToolRunError when the tool cannot be started.
class YtDlpPlaylistFetcher {
public:
    // Called for the first usable line: playlist id and title ("" for "NA").
    using MetaCallback = std::function<QCoro::Task<>(QString playlistId, QString title)>;
    // Called for each video in order; index counts from 0.
    using EntryCallback = std::function<QCoro::Task<>(QString videoId, QString title, int index)>;

    // Two runs: the playlist's id, title and thumbnail, then its videos.
    static QCoro::Task<PlaylistInfo> fetchPlaylist(QString url);
    // One run whose output is handled line by line as it arrives, each callback
    // awaited before the next line is read. A run that ends badly fails, also after
    // some videos: what arrived is not the whole playlist.
    static QCoro::Task<> streamPlaylist(QString url, MetaCallback onMeta, EntryCallback onEntry);

    static QStringList headerArguments(const QString& url);
    static QStringList videoArguments(const QString& url);
    static QStringList streamArguments(const QString& url);
};
