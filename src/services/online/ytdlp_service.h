#pragma once

#include "database/ytdlp_cache_repository.h"
#include "models/ytdlp_types.h"
#include "services/online/tool_process.h"
#include "support/background_tasks.h"

#include <QCoroTask>
#include <QFuture>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QPromise>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

// Turns online video page links into stream URLs the media engine can open, and
// fetches their title, thumbnail and duration, by running the external yt-dlp tool
// (see YtDlpCommand). Results are kept in memory and, once initDatabase() has run,
// in the url_cache and metadata_cache tables, so a link played again (also after a
// restart) opens without running the tool while its streams are fresh.
//
// The program uses the one process-wide instance(); tests construct their own and
// await idle() before destroying one (background runs and saves refer to it).
// Everything runs on the interface thread. The link rules the resolver relies on
// (needsResolving, unsupportedReason, youtubeVideoId, normalizeUrl) are in
// OnlineLinkRules.
//
// A QObject only so that the views can hand it to the screens as a typed value.
class YtDlpService : public QObject {
    Q_OBJECT

public:
    struct Options {
        // Time allowed to one resolving run and to the metadata run.
        std::chrono::milliseconds resolveLimit{30000};
        // Time allowed to one resolution as a whole, every run and wait of it: the
        // user waits for one answer, not for each attempt in turn.
        std::chrono::milliseconds resolveDeadline{30000};
        std::chrono::milliseconds metadataLimit{30000};
        // The wait between attempts of one selector (1 s, then 2 s).
        std::function<QCoro::Task<>(std::chrono::milliseconds)> wait = sleep;
        // Output of one run kept in memory; a run printing more is stopped.
        qint64 outputCap = ToolProcess::kDefaultOutputCap;

        static QCoro::Task<> sleep(std::chrono::milliseconds duration);
    };

    static constexpr int kAttemptsPerSelector = 3;
    static constexpr qint64 kUnexpiringStreamLifetimeSeconds = 5 * 3600;
    static constexpr qint64 kMetadataLifetimeSeconds = 7 * 24 * 3600;

    // The process-wide instance.
    static YtDlpService& instance();

    YtDlpService();
    explicit YtDlpService(Options options);
    YtDlpService(const YtDlpService&) = delete;
    YtDlpService& operator=(const YtDlpService&) = delete;

    // Starts using the open database `db` and loads its unexpired cache rows.
    // Until then every database step is skipped.
    QCoro::Task<> initDatabase(DatabaseService& db);
    // Fills the memory caches from the unexpired rows, then prunes the tables.
    // Never fails.
    QCoro::Task<> loadCachesFromDb();

    // Best-quality streams of `url`, from memory when fresh, else by running the
    // tool (three selectors, up to three attempts each with waits of 1 s and 2 s
    // after time-outs and start failures), all within resolveDeadline. Concurrent
    // calls for one link share one run. Throws YtDlpException with the tool's
    // message or the time-out message, or the last other error.
    QCoro::Task<YtDlpResult> resolveUrl(QString url);
    // Starts resolveUrl(url) in the background when the link needs resolving and
    // no fresh streams are cached. Returns at once; errors are dropped.
    void prefetch(const QString& url);
    // Streams capped at `height` rows (kept in memory only); a height below 1 is
    // resolveUrl(url). One run, no retry: the tool's message, or the time-out or
    // not-installed message, as YtDlpException.
    QCoro::Task<YtDlpResult> resolveQuality(QString url, int height);
    // Starts background resolveQuality runs for 720 and 480 rows unless fresh or
    // already running. Returns at once.
    void prewarmQualities(const QString& url);
    // "720p", or "Auto" for a height below 1.
    static QString qualityLabel(int height);
    // Forgets every stream of `url` in memory and in url_cache (before a retry of a
    // stream that failed to start). Never fails.
    QCoro::Task<> invalidate(QString url);

    // Title, thumbnail and duration of `url` from a metadata run; also caches the
    // streams it names. Always runs the tool; none on any failure.
    QCoro::Task<std::optional<YtDlpInfo>> fetchInfo(QString url);
    // The YouTube thumbnail of the video `url` names, or none.
    static std::optional<QString> deriveYoutubeThumb(const QString& url);

    // {"resolveCache": streams in memory, "metadataCache": metadata in memory}.
    QMap<QString, int> getCacheStats() const;
    // Empties the memory caches (streams, metadata, quality variants).
    void clearCache();
    // Empties the memory stream cache only.
    void clearResolveCache();
    // Deletes every row of both cache tables. Never fails.
    QCoro::Task<> clearDatabaseCaches();

    // Completes when no background work (runs, saves) of this instance is left.
    QCoro::Task<> idle() { return _background.idle(); }

private:
    using Inflight = QHash<QString, QFuture<YtDlpResult>>;
    // The running run under `key` in `inflight`, or a new one of `run` registered
    // there until it ends; concurrent callers of one key share its result.
    QFuture<YtDlpResult> shareRun(Inflight& inflight, const QString& key,
                                  std::function<QCoro::Task<YtDlpResult>()> run);
    QCoro::Task<> completeSharedRun(Inflight& inflight, QString key,
                                    std::function<QCoro::Task<YtDlpResult>()> run,
                                    QPromise<YtDlpResult> promise);
    QCoro::Task<YtDlpResult> _resolveUrlUncached(QString url);
    QCoro::Task<YtDlpResult> _resolveQualityUncached(QString key, QString url, int height);
    QCoro::Task<YtDlpResult> _runYtDlp(QString url, QString format, std::chrono::milliseconds limit,
                                       bool persist = true);
    // "Video resolve timed out (30s). …" with the deadline's seconds.
    QString timeoutMessage() const;
    QCoro::Task<> _saveToDB(QString url, YtDlpResult result);
    QCoro::Task<> _saveMetaToDB(QString url, YtDlpMetadata metadata);
    QCoro::Task<> _pruneOldCaches();
    bool hasFreshQuality(const QString& key) const;

    Options _options;
    // Set by initDatabase().
    std::optional<YtDlpCacheRepository> _cacheTables;
    QHash<QString, YtDlpResult> _cache;
    Inflight _inflight;
    QHash<QString, YtDlpResult> _qualityCache;
    Inflight _qualityInflight;
    QHash<QString, YtDlpMetadata> _metaCache;
    BackgroundTasks _background;
};
