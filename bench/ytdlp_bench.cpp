// Resolver cache figures: a resolve answered from memory, and loading the two cache
// tables (500 stream rows, 500 metadata rows) at start.
#include "database/database_service.h"
#include "services/online/stream_expiry.h"
#include "services/online/ytdlp_service.h"
#include "support/clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <exception>
#include <optional>

namespace {

// Rows written to each cache table. The resolve benchmark takes its page from the middle of this
// range, and the load benchmark expects exactly this count back.
constexpr int kRows = 500;

// Runs a task to its end, on a nested event loop only when it has to wait (a
// cache hit completes at once and is measured without any loop).
template <typename T> T await(QCoro::Task<T>&& task) {
    std::optional<T> result;
    std::exception_ptr error;
    // Stays null while the task runs without suspending, so the runner knows whether there is a
    // loop to quit.
    QEventLoop* waiting = nullptr;
    auto runner = [&]() -> QCoro::Task<> {
        try {
            result.emplace(co_await std::move(task));
        } catch (...) {
            // Kept and rethrown after the wait, so a failure reaches the caller and the loop is
            // still told to quit.
            error = std::current_exception();
        }
        if (waiting)
            waiting->quit();
    };
    // A QCoro task starts running at the call, so a task that never suspends has already set
    // result or error here. Holding it in a variable keeps the coroutine alive during the loop.
    auto running = runner();
    if (!result && !error) {
        QEventLoop loop;
        waiting = &loop;
        loop.exec();
    }
    if (error)
        std::rethrow_exception(error);
    return std::move(*result);
}

void awaitVoid(QCoro::Task<>&& task) {
    // await needs a value to store, so the void task is wrapped in one that yields true. The task
    // goes in as a parameter, not a capture, because the coroutine frame owns its parameters and
    // outlives the temporary lambda.
    await([](QCoro::Task<> t) -> QCoro::Task<bool> {
        co_await std::move(t);
        co_return true;
    }(std::move(task)));
}

// A stream URL of realistic length with its own expiry, a day ahead.
QString streamUrl(int i, const char* kind) {
    const qint64 expire = QDateTime::currentSecsSinceEpoch() + 86400;
    // For i = 250 the host number is 250 % 9 = 7, and the id is 250 * 7919 = 1979750, in hex
    // 1e3566, written four times. The last call fills %3 to %7 together.
    return QStringLiteral(
               "https://rr%1---sn-4g5e6nsz.googlevideo.com/videoplayback?expire=%2&ei=abcdefgh&ip=203.0.113.7"
               "&id=o-%3&itag=%4&source=youtube&requiressl=yes&mh=aB&mm=31,29&mn=sn-4g5e6nsz"
               "&ms=au,rdu&mv=m&mvi=3&pl=24&initcwndbps=1500000&spc=%5&vprv=1&svpuc=1&mime=video/mp4"
               "&gir=yes&clen=123456789&dur=212.700&lmt=1700000000000000&mt=1700000000&fvip=2&keepalive=yes"
               "&c=WEB&txp=5535434&sparams=expire,ei,ip,id,itag,source,requiressl&sig=%6&lsparams=mh,mm,mn"
               "&lsig=%7")
        .arg(i % 9)
        .arg(expire)
        .arg(QString::number(i * 7919, 16).repeated(4), QLatin1String(kind), QString(60, QLatin1Char('s')),
             QString(90, QLatin1Char('g')), QString(60, QLatin1Char('l')));
}

QString pageUrl(int i) {
    // The number is padded to six digits, so 250 gives video000250abcd. Both tables and the
    // resolve benchmark build their key here, so they must keep agreeing on it.
    return QStringLiteral("https://www.youtube.com/watch?v=video%1abcd").arg(i, 6, 10, QLatin1Char('0'));
}

// A database file holding full cache tables, made once.
class CacheFile {
public:
    CacheFile()
        : database(dir.filePath(QStringLiteral("corvanel.db"))) {
        await(database.init());
        const QString later = StreamExpiry::toText(QDateTime::currentDateTime().addDays(1));
        const auto fill = [later](SqliteConnection& db) {
            // One transaction around all the inserts spares SQLite a commit per row.
            db.transaction([&] {
                for (int i = 0; i < kRows; ++i) {
                    db.execute(QStringLiteral("INSERT INTO url_cache (url, video_url, audio_url, expires_at) "
                                              "VALUES (?, ?, ?, ?)"),
                               {pageUrl(i), streamUrl(i, "137"), streamUrl(i, "140"), later});
                    db.execute(QStringLiteral("INSERT INTO metadata_cache (url, title, thumbnail_url, "
                                              "duration_seconds, expires_at) VALUES (?, ?, ?, ?, ?)"),
                               {pageUrl(i),
                                QStringLiteral("A video title of ordinary length, number %1").arg(i),
                                QStringLiteral("https://i.ytimg.com/vi/video%1/hqdefault.jpg").arg(i),
                                212 + i, later});
                }
            });
            return true;
        };
        await(database.run(fill));
    }
    // Declared before the database: its path is needed to construct the database, and reverse
    // destruction closes the database before the directory is removed.
    QTemporaryDir dir;
    DatabaseService database;
};

CacheFile& cacheFile() {
    // Built on the first call. Both benchmarks make that call ahead of their timed loop, so
    // filling the tables is not measured.
    static CacheFile file;
    return file;
}

void BM_ResolveFromMemoryCache(benchmark::State& state) {
    YtDlpService service;
    // Loads the cache tables before timing starts, so the loop measures only the lookups.
    awaitVoid(service.initDatabase(cacheFile().database));
    const QString url = pageUrl(kRows / 2);
    for (auto _ : state) {
        YtDlpResult result = await(service.resolveUrl(url));
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_ResolveFromMemoryCache)->Unit(benchmark::kMicrosecond);

void BM_LoadCachesAtStart(benchmark::State& state) {
    CacheFile& file = cacheFile();
    for (auto _ : state) {
        // A new service each time makes every iteration load from the tables again; its
        // construction and destruction are part of the time.
        YtDlpService service;
        awaitVoid(service.initDatabase(file.database));
        const auto stats = service.getCacheStats();
        // A partial or empty load would look fast, so it is reported as an error instead.
        if (stats.value(QStringLiteral("resolveCache")) != kRows ||
            stats.value(QStringLiteral("metadataCache")) != kRows)
            state.SkipWithError("the cache tables did not load");
    }
}
BENCHMARK(BM_LoadCachesAtStart)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The event loops that await may open need an application object, so it is made before the
    // benchmarks run.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
