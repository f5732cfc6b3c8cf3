/*
 * Answers a request for streams from a memory hash while the entry is fresh, and otherwise starts
 * one tool run whose QFuture is shared by the callers waiting for the same key. Resolving runs go
 * through _runYtDlp; the two uncached methods above it decide what a failure means, one by
 * retrying and trying further selectors, the other by giving up. Default-quality results go to
 * _cache and, in the background, to the database, while height-capped ones stay in _qualityCache
 * under a combined key. fetchInfo runs the tool on its own path and fills both the metadata and
 * the stream cache. Database failures are logged or dropped, so links still resolve without the
 * tables.
 */
#include "services/online/ytdlp_service.h"

#include "database/database_service.h"
#include "database/ytdlp_cache_repository.h"
#include "services/log_categories.h"
#include "services/online/online_link_rules.h"
#include "services/online/stream_expiry.h"
#include "services/online/ytdlp_command.h"
#include "support/clock.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QCoroTimer>
#include <QDebug>
#include <exception>

namespace {

constexpr int kPrewarmHeights[] = {720, 480};

// Keeps the heights of one link apart, as in "u@@720" and "u@@480" for the link "u". invalidate()
// relies on the link and "@@" coming first to find them by prefix.
QString qualityKey(const QString& url, int height) {
    return url + QStringLiteral("@@") + QString::number(height);
}

// load() and prune() are given the time in the same text form in which the expiry times are saved.
QString nowText() {
    return StreamExpiry::toText(Clock::now());
}

// Runs a task for its side effects only.
template <typename T> QCoro::Task<> ignoringResult(QCoro::Task<T> task) {
    // The inner task lives in this coroutine's frame until it ends. An exception from it still
    // passes on to the holder of the outer task.
    co_await std::move(task);
}

void log(const QString& line) {
    qCWarning(lcYtDlp).noquote() << QStringLiteral("[YtDlpService] ") + line;
}

QString describe(const std::exception& error) {
    return QString::fromStdString(error.what());
}

} // namespace

QCoro::Task<> YtDlpService::Options::sleep(std::chrono::milliseconds duration) {
    // Suspends only the coroutine; the thread goes on handling events during the wait.
    co_await QCoro::sleepFor(duration);
}

YtDlpService& YtDlpService::instance() {
    static YtDlpService service;
    return service;
}

YtDlpService::YtDlpService()
    : YtDlpService(Options{}) {}

YtDlpService::YtDlpService(Options options)
    : _options(std::move(options)) {}

QCoro::Task<> YtDlpService::initDatabase(DatabaseService& db) {
    // Must come before the load, which returns at once while _cacheTables is empty.
    _cacheTables.emplace(db);
    co_await loadCachesFromDb();
}

QCoro::Task<> YtDlpService::loadCachesFromDb() {
    if (!_cacheTables)
        co_return;
    try {
        const YtDlpCacheRepository::Loaded loaded = co_await _cacheTables->load(nowText());
        for (const auto& [url, result] : loaded.streams)
            _cache.insert(url, result);
        for (const auto& [url, metadata] : loaded.metadata)
            _metaCache.insert(url, metadata);
    } catch (const std::exception&) {
        // load() failed before either loop ran, so the memory caches are as they were, and pruning
        // is skipped.
        co_return;
    }
    co_await _pruneOldCaches();
}

QCoro::Task<YtDlpResult> YtDlpService::resolveUrl(QString url) {
    if (const auto cached = _cache.constFind(url); cached != _cache.cend()) {
        if (StreamExpiry::isFresh(*cached, Clock::now()))
            co_return *cached;
        // Nothing is awaited between the lookup and here, so the iterator still points at the
        // stale entry.
        _cache.erase(cached);
    }
    // The lambda copies the link because the run may outlast the caller that started it.
    const QFuture<YtDlpResult> pending =
        shareRun(_inflight, url, [this, url] { return _resolveUrlUncached(url); });
    const YtDlpResult result = co_await pending;
    co_return result;
}

QFuture<YtDlpResult> YtDlpService::shareRun(QHash<QString, QFuture<YtDlpResult>>& inflight,
                                            const QString& key,
                                            std::function<QCoro::Task<YtDlpResult>()> run) {
    // Joins the run already going for this key; the `run` passed in is then never called.
    if (const auto running = inflight.constFind(key); running != inflight.cend())
        return *running;
    QPromise<YtDlpResult> promise;
    // Taken before the promise is moved into the task below.
    QFuture<YtDlpResult> future = promise.future();
    promise.start();
    // Registered before the task starts. A QCoro task runs at once up to its first real suspension
    // and could even finish inside start(); inserted afterwards, a finished future would stay in
    // the hash and answer every later call for this key.
    inflight.insert(key, future);
    _background.start(completeSharedRun(inflight, key, std::move(run), std::move(promise)));
    // The local copy is returned because the hash entry may already be gone.
    return future;
}

// Key, function and promise are taken by value so that they live in the coroutine's frame after
// shareRun() has returned. The hash is a reference to a member, so the service must outlive the
// task.
QCoro::Task<> YtDlpService::completeSharedRun(QHash<QString, QFuture<YtDlpResult>>& inflight, QString key,
                                              std::function<QCoro::Task<YtDlpResult>()> run,
                                              QPromise<YtDlpResult> promise) {
    try {
        const YtDlpResult result = co_await run();
        promise.addResult(result);
    } catch (...) {
        // Hands the failure to the future, where each waiter gets it thrown from its own co_await.
        promise.setException(std::current_exception());
    }
    // Gone before the callers resume, so a failed run is tried afresh next time.
    inflight.remove(key);
    promise.finish();
}

// Three significant digits without trailing zeros: a deadline of 30000 ms reads "30s", one of 1500
// ms "1.5s".
QString YtDlpService::timeoutMessage() const {
    return QCoreApplication::translate("YtDlpService",
                                       "Video resolve timed out (%1s). Check your network and try again.")
        .arg(double(_options.resolveDeadline.count()) / 1000.0, 0, 'g', 3);
}

// Goes through the selectors in order and returns the first success. A YtDlpException moves on to
// the next selector, while other run errors are repeated with the same one. With the default
// limits a first run that times out has used the whole 30 s, so the check before the pause ends
// the resolution with the time-out message.
QCoro::Task<YtDlpResult> YtDlpService::_resolveUrlUncached(QString url) {
    using namespace std::chrono;
    // A steady clock, so that a change of the system time neither shortens nor extends the
    // deadline.
    const steady_clock::time_point deadline = steady_clock::now() + _options.resolveDeadline;
    const auto remaining = [deadline] { return duration_cast<milliseconds>(deadline - steady_clock::now()); };
    std::exception_ptr lastError;
    for (const QString& selector : YtDlpCommand::kResolveSelectors) {
        for (int attempt = 0; attempt < kAttemptsPerSelector; ++attempt) {
            // Needed besides the check before the pause, because a change of selector comes here
            // without one.
            if (remaining() <= milliseconds(0))
                throw YtDlpException(timeoutMessage());
            bool tryAgain = true;
            // An exception thrown inside one of these handlers is not caught by the handlers
            // beside it, so the not-installed message leaves both loops.
            try {
                const YtDlpResult result =
                    co_await _runYtDlp(url, selector, std::min(_options.resolveLimit, remaining()));
                // Only the memory entry is made here; _runYtDlp has already started the save to
                // the database.
                _cache.insert(url, result);
                co_return result;
            } catch (const YtDlpException&) {
                // The tool answered: another attempt with this selector would not help.
                lastError = std::current_exception();
                tryAgain = false;
            } catch (const ToolRunError& error) {
                // No attempt can start a missing tool: say so at once.
                if (error.kind() == ToolRunError::Kind::StartFailed)
                    throw YtDlpException(YtDlpCommand::notInstalledMessage());
                // A time-out is remembered in the user's words in case it is the last error, but
                // it still allows another attempt.
                lastError = error.kind() == ToolRunError::Kind::TimedOut
                                ? std::make_exception_ptr(YtDlpException(timeoutMessage()))
                                : std::current_exception();
            } catch (...) {
                lastError = std::current_exception();
            }
            // Leaves the inner loop only, so the next selector starts without a pause.
            if (!tryAgain || attempt + 1 == kAttemptsPerSelector)
                break;
            // Gives 1 s after attempt 0 and 2 s after attempt 1; attempt 2 has left the loop
            // above, so 4 s never comes up.
            const milliseconds pause = seconds(1 << attempt);
            // No attempt that could not finish in time.
            if (remaining() <= pause)
                throw YtDlpException(timeoutMessage());
            co_await _options.wait(pause);
        }
    }
    // Each selector has failed by now and the last one's error is reported. This needs at least
    // one selector in the list, as rethrowing a null pointer is undefined.
    std::rethrow_exception(lastError);
}

QCoro::Task<YtDlpResult> YtDlpService::resolveQuality(QString url, int height) {
    // Uses the cache and the shared runs of resolveUrl(), so automatic quality does not start a
    // second run for the same link.
    if (height < 1) {
        const YtDlpResult result = co_await resolveUrl(url);
        co_return result;
    }
    const QString key = qualityKey(url, height);
    // A stale entry stays where it is; the insert after a successful run replaces it.
    if (hasFreshQuality(key))
        co_return _qualityCache.value(key);
    const QFuture<YtDlpResult> pending = shareRun(_qualityInflight, key, [this, key, url, height] {
        return _resolveQualityUncached(key, url, height);
    });
    const YtDlpResult result = co_await pending;
    co_return result;
}

QCoro::Task<YtDlpResult> YtDlpService::_resolveQualityUncached(QString key, QString url, int height) {
    std::optional<YtDlpResult> result;
    try {
        // Not persisted: a save is keyed by the link without the height, so a capped stream would
        // take the place of the default-quality one. With a single run and no pauses, the smaller
        // of the two limits is its whole time.
        result = co_await _runYtDlp(url, YtDlpCommand::formatForHeight(height),
                                    std::min(_options.resolveLimit, _options.resolveDeadline), false);
    } catch (const ToolRunError& error) {
        // The player shows this text: the user's words, not the run's.
        if (error.kind() == ToolRunError::Kind::StartFailed)
            throw YtDlpException(YtDlpCommand::notInstalledMessage());
        if (error.kind() == ToolRunError::Kind::TimedOut)
            throw YtDlpException(timeoutMessage());
        // Runaway output does not come this way, since _runYtDlp has already turned it into a
        // YtDlpException.
        throw;
    }
    _qualityCache.insert(key, *result);
    co_return *result;
}

bool YtDlpService::hasFreshQuality(const QString& key) const {
    const auto cached = _qualityCache.constFind(key);
    return cached != _qualityCache.cend() && StreamExpiry::isFresh(*cached, Clock::now());
}

void YtDlpService::prefetch(const QString& url) {
    if (!OnlineLinkRules::needsResolving(url))
        return;
    // resolveUrl() makes the same check; doing it here saves starting a background task for
    // nothing.
    if (const auto cached = _cache.constFind(url);
        cached != _cache.cend() && StreamExpiry::isFresh(*cached, Clock::now()))
        return;
    // If a run for this link is already going, resolveUrl() joins it.
    _background.start(ignoringResult(resolveUrl(url)));
}

void YtDlpService::prewarmQualities(const QString& url) {
    if (!OnlineLinkRules::needsResolving(url))
        return;
    for (const int height : kPrewarmHeights) {
        const QString key = qualityKey(url, height);
        // The two heights have separate keys and neither waits for the other, so up to two tool
        // processes may run side by side for one link.
        if (hasFreshQuality(key) || _qualityInflight.contains(key))
            continue;
        _background.start(ignoringResult(resolveQuality(url, height)));
    }
}

QString YtDlpService::qualityLabel(int height) {
    return height > 0 ? QString::number(height) + QLatin1Char('p')
                      : QCoreApplication::translate("YtDlpService", "Auto");
}

QCoro::Task<> YtDlpService::invalidate(QString url) {
    // The memory entries go before the first suspension, so a resolve begun while the row is still
    // being deleted does not find them.
    _cache.remove(url);
    // With the "@@" included, the link "u" matches "u@@720" but not "u2@@720".
    const QString prefix = url + QStringLiteral("@@");
    _qualityCache.removeIf([&](const auto& entry) { return entry.key().startsWith(prefix); });
    if (!_cacheTables)
        co_return;
    try {
        co_await _cacheTables->deleteStream(url);
    } catch (const std::exception& error) {
        log(QStringLiteral("invalidate failed: ") + describe(error));
    }
}

QCoro::Task<YtDlpResult> YtDlpService::_runYtDlp(QString url, QString format, std::chrono::milliseconds limit,
                                                 bool persist) {
    std::optional<YtDlpResult> result;
    try {
        const ToolOutput output = co_await ToolProcess::run(
            YtDlpCommand::toolPath(), YtDlpCommand::resolveArguments(format, url), limit, _options.outputCap);
        result = YtDlpCommand::readStreams(output);
    } catch (const ToolRunError& error) {
        // Runaway output is the tool's answer for this selector, not a reason to retry.
        if (error.kind() == ToolRunError::Kind::OutputTooLarge)
            throw YtDlpException(error.message());
        throw;
    }
    // Saved in the background, so the caller gets its streams without waiting for the database.
    if (persist)
        _background.start(_saveToDB(url, *result));
    co_return *result;
}

QCoro::Task<std::optional<YtDlpInfo>> YtDlpService::fetchInfo(QString url) {
    // The tool is given the normalized link, but the caches below use the link as passed in, which
    // is the key resolveUrl() looks up.
    const QString normalized = OnlineLinkRules::normalizeUrl(url);
    const std::optional<QString> fallbackThumbnail = deriveYoutubeThumb(url);
    std::optional<ToolOutput> output;
    try {
        ToolOutput finished =
            co_await ToolProcess::run(YtDlpCommand::toolPath(), YtDlpCommand::metadataArguments(normalized),
                                      _options.metadataLimit, _options.outputCap);
        output = std::move(finished);
    } catch (const ToolRunError& error) {
        log(error.kind() == ToolRunError::Kind::TimedOut ? QStringLiteral("fetchInfo timeout")
            : error.kind() == ToolRunError::Kind::StartFailed
                ? QStringLiteral("fetchInfo error: ") + YtDlpCommand::notInstalledMessage()
                : QStringLiteral("fetchInfo error: ") + error.message());
        co_return std::nullopt;
    } catch (const std::exception& error) {
        log(QStringLiteral("fetchInfo error: ") + describe(error));
        co_return std::nullopt;
    }
    // The output of a failed run is not parsed, even if it printed something.
    if (output->exitCode != 0) {
        log(QStringLiteral("fetchInfo exit %1: %2")
                .arg(output->exitCode)
                .arg(QString::fromUtf8(output->standardError).trimmed()));
        co_return std::nullopt;
    }
    YtDlpCommand::InfoJson info;
    try {
        info = YtDlpCommand::readInfoJson(output->standardOutput, fallbackThumbnail);
    } catch (const std::exception& error) {
        log(QStringLiteral("fetchInfo error: ") + describe(error));
        co_return std::nullopt;
    }

    const YtDlpMetadata& metadata = info.metadata;
    // A duration alone is returned to the caller but not cached.
    if (metadata.title || metadata.thumbnailUrl) {
        _metaCache.insert(url, metadata);
        _background.start(_saveMetaToDB(url, metadata));
    }
    // Still a success for the caller; with no stream cached from this run, playing the link may
    // need a resolving run.
    if (!info.videoUrl) {
        qCInfo(lcYtDlp).noquote() << "[YtDlpService] fetchInfo: no playable URL in JSON (metadata only)";
        co_return YtDlpInfo{metadata};
    }
    const YtDlpResult result{*info.videoUrl, info.audioUrl};
    // Lets a playback that follows open the link without a second run while these streams are
    // fresh.
    _cache.insert(url, result);
    _background.start(_saveToDB(url, result));
    const auto flag = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    qCInfo(lcYtDlp).noquote() << QStringLiteral("[YtDlpService] fetchInfo ok: title=") +
                                     metadata.title.value_or(QStringLiteral("null")) +
                                     QStringLiteral(" thumb=") + flag(metadata.thumbnailUrl.has_value()) +
                                     QStringLiteral(" dur=") +
                                     (metadata.durationSeconds ? QString::number(*metadata.durationSeconds)
                                                               : QStringLiteral("null")) +
                                     QStringLiteral(" dash=") + flag(info.audioUrl.has_value());
    co_return YtDlpInfo{metadata};
}

std::optional<QString> YtDlpService::deriveYoutubeThumb(const QString& url) {
    const auto id = OnlineLinkRules::youtubeVideoId(url);
    if (!id)
        return std::nullopt;
    return OnlineLinkRules::youtubeThumbnailUrl(*id);
}

QMap<QString, int> YtDlpService::getCacheStats() const {
    // The quality variants are not counted.
    return {{QStringLiteral("resolveCache"), int(_cache.size())},
            {QStringLiteral("metadataCache"), int(_metaCache.size())}};
}

void YtDlpService::clearCache() {
    _cache.clear();
    _metaCache.clear();
    _qualityCache.clear();
}

void YtDlpService::clearResolveCache() {
    // Metadata and quality variants stay.
    _cache.clear();
}

QCoro::Task<> YtDlpService::clearDatabaseCaches() {
    if (!_cacheTables)
        co_return;
    try {
        // The memory caches are left alone, and a failure is dropped without a log line.
        co_await _cacheTables->clear();
    } catch (const std::exception&) {
    }
}

QCoro::Task<> YtDlpService::_saveToDB(QString url, YtDlpResult result) {
    if (!_cacheTables)
        co_return;
    const QDateTime now = Clock::now();
    const auto expiry = StreamExpiry::of(result);
    // The safety margin is taken off before saving, so a loaded row can be compared with the plain
    // current time. Streams that name no expiry get five hours from now: saved at 10:00, the row
    // lasts until 15:00.
    const QString expiresAt =
        StreamExpiry::toText(expiry ? expiry->addSecs(-StreamExpiry::kSafetyMarginSeconds)
                                    : now.addSecs(kUnexpiringStreamLifetimeSeconds));
    try {
        co_await _cacheTables->saveStream(url, result, expiresAt);
    } catch (const std::exception& error) {
        log(QStringLiteral("_saveToDB failed: ") + describe(error));
        // Pruning follows only a successful save.
        co_return;
    }
    co_await _pruneOldCaches();
}

QCoro::Task<> YtDlpService::_saveMetaToDB(QString url, YtDlpMetadata metadata) {
    if (!_cacheTables)
        co_return;
    // Metadata has no expiry of its own, so it gets a fixed seven days.
    const QString expiresAt = StreamExpiry::toText(Clock::now().addSecs(kMetadataLifetimeSeconds));
    try {
        co_await _cacheTables->saveMetadata(url, metadata, expiresAt);
    } catch (const std::exception& error) {
        log(QStringLiteral("_saveMetaToDB failed: ") + describe(error));
    }
}

QCoro::Task<> YtDlpService::_pruneOldCaches() {
    if (!_cacheTables)
        co_return;
    try {
        // A failure is dropped: expired rows that remain only take up room, as loading also
        // filters by the current time.
        co_await _cacheTables->prune(nowText());
    } catch (const std::exception&) {
    }
}
