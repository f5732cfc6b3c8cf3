// First paint of the history, favorites, watch-later and settings sections after
// navigating to each, and the time from a keystroke in a section's search to the
// frame showing the new results, with 10,000 history rows and 5,000 favorites.
// Runs the real window; start it under Xvfb (see screens.md).
#include "app/app_services.h"
#include "app/graphics_backend.h"
#include "app/theme.h"
#include "app/video_player_app.h"
#include "app/video_player_app_state.h"
#include "bench_support.h"
#include "database/database_service.h"
#include "database/library_store.h"
#include "database/settings_service.h"
#include "services/online/ytdlp_service.h"
#include "services/thumbnails/thumbnail_service.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFont>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <ctime>

// Fills a temporary database with generated rows, opens the real window over it and times single
// frames in it. The rows are written before the window exists, and nothing is measured until the
// lists hold them all. Each section is then entered several times from Home, and where it has a
// search field, keys are sent to it. Both kinds of sample go through toNextFrame() and are summed
// up by report().
Q_IMPORT_QML_PLUGIN(CorvanelPlugin)

namespace {

// Must be at least kFavorites: favorites are picked from these rows, and main() waits until both
// lists reach their full counts.
constexpr int kHistoryRows = 10'000;
constexpr int kFavorites = 5'000;
constexpr int kRuns = 9;

// fill() indexes this with a literal 14, so a change in the number of words needs the same change
// there.
const char* const kWords[] = {"beach",  "city",   "mountain", "lecture",   "concert",  "cooking", "trailer",
                              "review", "travel", "match",    "interview", "tutorial", "podcast", "vlog"};

// The library in one transaction: every video in history, a minute apart, the
// first 5,000 also favorites.
QCoro::Task<> fill(DatabaseService& database) {
    co_await database.run([](SqliteConnection& db) {
        db.transaction([&] {
            const QDateTime now = QDateTime::currentDateTimeUtc();
            for (int i = 0; i < kHistoryRows; ++i) {
                const QString key = QStringLiteral("/media/bench/Videos/clip_%1.mp4").arg(i);
                // Row 17 becomes "lecture city 17" (17 % 14 = 3, 17 / 14 = 1). The word pairs
                // repeat every 196 rows; the number keeps the titles distinct.
                const QString title =
                    QStringLiteral("%1 %2 %3")
                        .arg(QString::fromLatin1(kWords[i % 14]), QString::fromLatin1(kWords[(i / 14) % 14]))
                        .arg(i);
                db.execute(QStringLiteral(
                               "INSERT INTO videos (source_key, video_type, title, file_path, "
                               "duration_seconds, resolution, file_size) VALUES (?, 'LOCAL', ?, ?, ?, ?, ?)"),
                           {key, title, key, 60 + i % 3600, QStringLiteral("1920x1080"), 1'000'000 + i});
                // Read before the next insert, which would replace it; both the history and the
                // favorites row refer to this id.
                const qint64 id = db.lastInsertRowId();
                // Row 0 is the newest, and row 9,999 lies almost seven days back.
                const QString at = now.addSecs(-60LL * i).toString(Qt::ISODateWithMs);
                db.execute(QStringLiteral("INSERT INTO playback_history (video_id, played_at) VALUES (?, ?)"),
                           {id, at});
                if (i < kFavorites)
                    db.execute(QStringLiteral("INSERT INTO favorites (video_id, added_at) VALUES (?, ?)"),
                               {id, at});
            }
        });
    });
}

// Milliseconds of the interface thread's processor time: unlike the wall clock,
// it hardly moves when other programs load the machine.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// One sample. Time the thread spends asleep waiting for the frame counts in wallMs but not in
// cpuMs.
struct Timing {
    double wallMs;
    double cpuMs;
};

// From `action` to the next frame the window shows (the software scene graph
// renders on the interface thread, so its processor time covers the frame).
template <typename Action> Timing toNextFrame(QQuickWindow* window, Action action) {
    // Connected before the clock starts, so setting up the spy is not part of the sample.
    QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = threadCpuMs();
    action();
    // Runs the event loop until a frame is swapped. If none comes within two seconds the sample is
    // still kept, at about 2,000 ms.
    swapped.wait(2000);
    return {double(timer.nsecsElapsed()) / 1e6, threadCpuMs() - cpuStart};
}

// Needs at least one timing, as the maximum is read through an iterator.
void report(const char* name, const char* what, const std::vector<Timing>& timings) {
    std::vector<double> wall, cpu;
    for (const Timing& t : timings) {
        wall.push_back(t.wallMs);
        cpu.push_back(t.cpuMs);
    }
    std::printf(
        "%-12s %s: median %.1f ms, max %.1f ms (interface thread busy: median %.1f ms, max %.1f ms)\n", name,
        what, median(wall), *std::max_element(wall.begin(), wall.end()), median(cpu),
        *std::max_element(cpu.begin(), cpu.end()));
}

// Depth first, the item itself before its children, so the first match in that order wins. Hidden
// items are searched too; null means no match.
QQuickItem* findItem(QQuickItem* item, const QString& name) {
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findItem(child, name))
            return found;
    return nullptr;
}

// The search field of the section shown (history's own, or the toolbar's).
QQuickItem* searchField(QQuickWindow* window) {
    if (QQuickItem* field = findItem(window->contentItem(), QStringLiteral("historySearch")))
        return field;
    return findItem(window->contentItem(), QStringLiteral("searchField"));
}

} // namespace

int main(int argc, char** argv) {
    // Unbuffered, so progress lines appear at once even when the output goes to a file or pipe.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    // Declared first so that it is destroyed last, after the database and the services that use
    // its folder.
    QTemporaryDir home;
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        qputenv(name, home.path().toUtf8());
    // The scene graph the program itself picks on this machine.
    if (const auto api = GraphicsBackend::choose())
        QQuickWindow::setGraphicsApi(*api);
    QGuiApplication app(argc, argv);
    // Has to be set before any QML that imports the controls is loaded.
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QGuiApplication::setFont(QFont(QStringLiteral("Inter")));

    DatabaseService database(home.filePath(QStringLiteral("corvanel.db")));
    runToEnd(database.init());
    runToEnd(fill(database));
    LibraryStore store(database);
    YtDlpService resolver;
    ThumbnailService thumbnails(
        ThumbnailService::Options{.cacheDir = home.filePath(QStringLiteral("thumbs"))});
    Theme theme(nullptr);
    const QString drive = home.path();
    // Holds plain pointers to the locals above, which therefore have to outlive the player and the
    // engine.
    const AppServices services{
        .store = &store,
        .database = &database,
        .resolver = &resolver,
        .thumbnails = &thumbnails,
        .settings = &SettingsService::instance(),
        .theme = &theme,
        .scanOptions = {.probeDrives =
                            [drive] {
                                // Offers one drive made from the temporary home instead of the
                                // machine's own.
                                return QList<StorageDrive>{{QStringLiteral("/"), drive}};
                            }},
    };

    VideoPlayerApp player({});
    // Declared after the player, so the QML objects are destroyed before it.
    QQmlApplicationEngine engine;
    QQuickWindow* window = player.run(engine, services);
    if (!window) {
        std::fprintf(stderr, "the window did not open\n");
        return 1;
    }
    // A fixed size keeps the drawn area equal between runs.
    window->resize(1280, 800);
    window->show();
    // A window that is not exposed does not render, so there would be no frames to time.
    if (!QTest::qWaitForWindowExposed(window))
        return 1;
    VideoPlayerAppState* state = player.state();
    std::printf("window shown\n");
    QElapsedTimer loading;
    loading.start();
    while (state->lists()->favorites()->count() < kFavorites ||
           state->lists()->recentlyPlayed()->count() < kHistoryRows) {
        if (loading.elapsed() > 120'000) {
            std::fprintf(stderr, "the library did not load: %d history rows, %d favorites\n",
                         state->lists()->recentlyPlayed()->count(), state->lists()->favorites()->count());
            return 1;
        }
        // Handles events while waiting, which lets the loading go on.
        QTest::qWait(20);
    }
    std::printf("library: %d history rows, %d favorites\n", state->lists()->recentlyPlayed()->count(),
                state->lists()->favorites()->count());

    const std::pair<const char*, AppNavigation::Section> sections[] = {
        {"history", AppNavigation::History},
        {"favorites", AppNavigation::Favorites},
        {"watch later", AppNavigation::WatchLater},
        {"settings", AppNavigation::Settings}};
    for (const auto& [name, section] : sections) {
        std::vector<Timing> paints;
        for (int run = 0; run < kRuns; ++run) {
            state->navigate(AppNavigation::Home);
            // Gives Home time to settle, so that its late frames are less likely to be taken for
            // the section's first.
            QTest::qWait(150);
            // The init capture makes a plain copy, since not every compiler lets a lambda capture
            // a structured binding directly.
            paints.push_back(toNextFrame(window, [&, section = section] { state->navigate(section); }));
            QTest::qWait(100);
        }
        report(name, "first paint after navigating", paints);

        QQuickItem* field = section == 5 ? nullptr : searchField(window);
        // Without a field the section gets only its paint line.
        if (!field)
            continue;
        // Key events sent to the window go to the item with focus.
        field->forceActiveFocus();
        std::vector<Timing> keys;
        // Typing narrows the list, the backspaces widen it again.
        for (int run = 0; run < kRuns; ++run) {
            // Even runs type, odd runs delete: with nine runs that is five against four, leaving
            // one "c" in the field.
            const bool typing = run % 2 == 0;
            keys.push_back(toNextFrame(
                window, [&] { QTest::keyClick(window, typing ? Qt::Key_C : Qt::Key_Backspace); }));
            QTest::qWait(50);
        }
        report(name, "keystroke to new results    ", keys);
    }
    return 0;
}
