// Loading the history list from a large library: 10,000 played videos, a fifth
// of them with a continue-watching entry (some finished), a third completed.
// Measured end to end as the interface thread sees it: post the job, wait for
// the items. See persistence.md.
#include "database/database_service.h"
#include "database/library_store.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <unistd.h>

namespace {

// Builds a temporary database of generated videos and times reads from it with Google Benchmark.
// Library owns the directory, the DatabaseService and the LibraryStore. Each benchmark makes its
// own Library outside the timed loop and calls wait, which turns an asynchronous database job into
// a blocking call by running an event loop. The store's loads can be set against a plain SQL query
// over the same generated rows, which shows how much of the time SQLite itself accounts for.
constexpr int kVideos = 10'000;

// Finishes the task and returns its value, so T cannot be void. The optional doubles as the
// completion flag: a task that finishes at once fills it before the check and the loop is skipped,
// because a quit sent before exec would be lost and exec would not return.
template <typename T> T wait(QCoro::Task<T>&& task) {
    QEventLoop loop;
    std::optional<T> result;
    auto runner = [&]() -> QCoro::Task<> {
        result.emplace(co_await std::move(task));
        loop.quit();
    };
    auto running = runner();
    if (!result)
        loop.exec();
    return std::move(*result);
}

void fill(SqliteConnection& db, int videos) {
    db.transaction([&] {
        for (int i = 0; i < videos; ++i) {
            // Videos 0, 3, 6 and so on are network ones. The completed_at value below uses the
            // same remainder, so the completed videos are exactly the network ones.
            const bool local = i % 3 != 0;
            const QString key =
                local ? QStringLiteral("/media/user/Disk/Movies/folder %1/video %2.mp4").arg(i % 50).arg(i)
                      : QStringLiteral("https://www.youtube.com/watch?v=id%1").arg(i);
            db.execute(
                QStringLiteral(
                    "INSERT INTO videos (source_key, video_type, source_platform, title, file_path, "
                    "source_url, thumbnail_path, duration_seconds, resolution, file_size, format) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {key, local ? QStringLiteral("LOCAL") : QStringLiteral("NETWORK"),
                 local ? QVariant() : QVariant(QStringLiteral("youtube")), QStringLiteral("Video %1").arg(i),
                 local ? QVariant(key) : QVariant(), local ? QVariant() : QVariant(key),
                 QStringLiteral("/home/user/.cache/corvanel/video_thumbnails/%1.jpg").arg(i), 60 + i % 7200,
                 QStringLiteral("1920x1080"), qint64(100'000'000) + i, QStringLiteral("mp4")});
            // Read before the next insert, which could change it; the history and
            // continue-watching rows both refer to this id.
            const qint64 id = db.lastInsertRowId();
            // Video 100 gets 2024-05-17T04:40:05.123Z. Days stop at 28, so the date exists in
            // every month, and times repeat every 840 videos.
            const QString played = QStringLiteral("2024-%1-%2T%3:%4:05.123Z")
                                       .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                                       .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                                       .arg(i % 24, 2, 10, QLatin1Char('0'))
                                       .arg(i % 60, 2, 10, QLatin1Char('0'));
            db.execute(
                QStringLiteral("INSERT INTO playback_history (video_id, played_at, play_count, completed_at) "
                               "VALUES (?, ?, ?, ?)"),
                {id, played, 1 + i % 5, i % 3 == 0 ? QVariant(played) : QVariant()});
            if (i % 5 == 0) {
                // Every tenth of these entries, so each multiple of 50, gets 97; video 105 gets
                // 105 % 90 = 15.
                const double progress = (i / 5) % 10 == 0 ? 97.0 : double(i % 90);
                db.execute(QStringLiteral("INSERT INTO continue_watching (video_id, position_seconds, "
                                          "duration_seconds, progress, last_watched) VALUES (?, ?, ?, ?, ?)"),
                           {id, i % 3000, 3000, progress, played});
            }
        }
    });
}

struct Library {
    // Members are destroyed in reverse order: the store, then the database it was built on, then
    // the directory holding the files.
    QTemporaryDir dir;
    std::unique_ptr<DatabaseService> database;
    std::unique_ptr<LibraryStore> store;

    explicit Library(int videos) {
        database = std::make_unique<DatabaseService>(dir.filePath(QStringLiteral("corvanel.db")));
        wait(database->init());
        wait(database->run([videos](SqliteConnection& db) {
            fill(db, videos);
            return true;
        }));
        store = std::make_unique<LibraryStore>(*database);
    }

    // Closes the connection and opens a fresh one, as a new start of the program does.
    void reopen() {
        // The store was built on the old database, so it goes first, and both are gone before the
        // file is opened again.
        store.reset();
        database.reset();
        database = std::make_unique<DatabaseService>(dir.filePath(QStringLiteral("corvanel.db")));
        wait(database->init());
        store = std::make_unique<LibraryStore>(*database);
    }

    // Drops the database files from the system's page cache (written back first).
    void evictFromPageCache() const {
        // Listing the directory also covers files SQLite may keep beside the database, such as a
        // write-ahead log.
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files)) {
            const int fd = ::open(QFile::encodeName(dir.filePath(name)).constData(), O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                continue;
            // POSIX_FADV_DONTNEED leaves dirty pages in the cache, so they are written out first.
            fdatasync(fd);
            posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
            ::close(fd);
        }
    }
};

// One connection serves all iterations, so this measures repeated loads. The counter reports the
// size of the last list.
void BM_LoadRecentlyPlayed(benchmark::State& state) {
    Library library(int(state.range(0)));
    qsizetype items = 0;
    for (auto _ : state)
        items = wait(library.store->loadRecentlyPlayed()).size();
    state.counters["items"] = double(items);
}
// CPU time is counted for the whole process because the caller hands the job over and waits; wall
// time decides how many iterations run.
BENCHMARK(BM_LoadRecentlyPlayed)
    ->Arg(kVideos)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The first load after the program starts: a fresh connection (its statements
// not yet prepared, SQLite's own cache empty), with the file's pages either still
// in the system's page cache (a restart) or not (the first start after a boot).
void BM_FirstLoadRecentlyPlayed(benchmark::State& state) {
    const bool cold = state.range(1) != 0;
    Library library(int(state.range(0)));
    qsizetype items = 0;
    for (auto _ : state) {
        state.PauseTiming();
        library.reopen();
        // Evicting after the reopen also drops pages that opening the connection read in.
        if (cold)
            library.evictFromPageCache();
        state.ResumeTiming();
        items = wait(library.store->loadRecentlyPlayed()).size();
    }
    state.counters["items"] = double(items);
}
BENCHMARK(BM_FirstLoadRecentlyPlayed)
    ->ArgNames({"videos", "cold"})
    ->Args({kVideos, 0})
    ->Args({kVideos, 1})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_LoadContinueWatching(benchmark::State& state) {
    Library library(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(wait(library.store->loadContinueWatching()).size());
}
BENCHMARK(BM_LoadContinueWatching)
    ->Arg(kVideos)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Yardstick: the history query by SQLite alone, reading every value of every row
// (as typed values, with no records, times or items made from them).
void BM_HistoryQueryOnly(benchmark::State& state) {
    Library library(int(state.range(0)));
    const QList<QByteArray> columns = wait(library.database->run([](SqliteConnection& db) {
        QList<QByteArray> names;
        db.forEachRow(QStringLiteral("SELECT name FROM pragma_table_info('videos')"), {},
                      [&names](const SqlRowView& row) {
                          names.append(row.value(QLatin1String("name")).toString().toUtf8());
                      });
        return names;
    }));
    for (auto _ : state) {
        // The reference to columns stays valid because wait returns only after the job ends.
        benchmark::DoNotOptimize(wait(library.database->run([&columns](SqliteConnection& db) {
            // Adding up the validity flags and returning the sum gives each read a use, so the
            // compiler cannot discard it.
            qint64 values = 0;
            db.forEachRow(
                QStringLiteral("SELECT v.* FROM videos v JOIN playback_history p ON p.video_id = v.id "
                               "ORDER BY p.played_at DESC, p.video_id DESC"),
                {}, [&](const SqlRowView& row) {
                    for (const QByteArray& column : columns)
                        values += row.value(QLatin1String(column)).isValid();
                });
            return values;
        })));
    }
}
BENCHMARK(BM_HistoryQueryOnly)
    ->Arg(kVideos)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    // wait runs a QEventLoop, which needs an application object, so this comes before the
    // benchmarks.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
