// The library panel of the home screen over 100,000 held videos, in a real window
// (run under Xvfb): the first page on screen after the panel opens, a search
// keystroke to its results, the frame intervals while the grid is flung through
// its pages, and the memory the held entries and the grid take.
//   home_bench [VIDEOS] [FLING_PAGES]
// Frames are timed with the window's frameSwapped signal. The scene graph is the
// software one unless QT_QUICK_BACKEND says otherwise.
#include "bench_support.h"
#include "screens/home/local_library_panel_state.h"
#include "services/scan/real_scan_service.h"
#include "services/thumbnails/thumbnail_service.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(CorvanelPlugin)

namespace {

const QStringList words =
    QStringLiteral("alpha beta gamma delta holiday trip family misc archive backup season "
                   "episode clip raw export final draft concert wedding beach summer")
        .split(u' ');

// `videos` sparse files of 200 KB, 100 to a folder.
void makeTree(const QString& root, int videos) {
    for (int i = 0; i < videos; ++i) {
        const QString folder = root + QStringLiteral("/f%1").arg(i / 100);
        if (i % 100 == 0)
            QDir().mkpath(folder);
        QFile file(folder + QStringLiteral("/%1 %2 %3.mp4")
                                .arg(words.at(i % words.size()), QString::number(i),
                                     words.at((i / 7) % words.size())));
        if (file.open(QIODevice::WriteOnly))
            file.resize(200000);
    }
}

QQuickItem* findItem(QQuickItem* item, const QString& name) {
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findItem(child, name))
            return found;
    return nullptr;
}

// Runs the event loop until `done` holds.
void spinUntil(const std::function<bool()>& done) {
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(1);
    if (!done())
        loop.exec();
}

// Milliseconds from now until the next frame is on screen.
double untilNextFrame(QQuickWindow* window, QElapsedTimer& clock) {
    bool swapped = false;
    const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, [&] { swapped = true; });
    window->update();
    spinUntil([&] { return swapped; });
    QObject::disconnect(connection);
    return clock.nsecsElapsed() / 1e6;
}

// The window is up before the panel opens, as when the user comes back to Home.
const char* kScene = R"(
import QtQuick
import QtQuick.Controls
import Corvanel
import Corvanel.Home
ApplicationWindow {
    id: root
    required property RealLocalVideoScanService scanner
    width: 1280
    height: 800
    visible: true
    Loader {
        objectName: "panelLoader"
        anchors.fill: parent
        anchors.margins: 32
        active: false
        sourceComponent: LocalLibraryPanel { scanService: root.scanner }
    }
}
)";

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    // No default video folders: the panel's own first scan finds nothing to walk.
    QTemporaryDir home;
    for (const char* variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, home.path().toUtf8());
    QGuiApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each figure shows as soon as it is measured
    const int videos = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const int flingPages = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 20;

    QTemporaryDir tree;
    makeTree(tree.path(), videos);
    // Thumbnails are not what is measured here: no generation starts.
    ThumbnailService thumbnails;
    thumbnails.dispose();
    ScanServiceOptions options;
    options.probeDrives = [&tree] { return QList<StorageDrive>{{QStringLiteral("/"), tree.path()}}; };
    RealLocalVideoScanService scanner(thumbnails, options);

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral(":/qt/qml"));
    const qint64 baseline = residentBytes();
    runToEnd(scanner.scanFolder(tree.path()));
    std::printf("held videos: %d\n", scanner.stats().videoCount);

    engine.setInitialProperties({{QStringLiteral("scanner"), QVariant::fromValue(&scanner)}});
    engine.loadData(kScene);
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    spinUntil([&] { return window->isExposed(); });
    QObject* loader = window->findChild<QObject*>(QStringLiteral("panelLoader"));

    // Opening: from making the panel to its first page on screen. The first opening in
    // the process also loads the panel's types; the later ones are what Home costs
    // when the user comes back to it.
    QQuickItem* grid = nullptr;
    QElapsedTimer clock;
    const auto open = [&] {
        clock.start();
        loader->setProperty("active", true);
        spinUntil([&] {
            grid = findItem(window->contentItem(), QStringLiteral("libraryGrid"));
            return grid && grid->property("count").toInt() > 0;
        });
        return untilNextFrame(window, clock);
    };
    std::printf("first page on screen, first opening in the process: %.1f ms\n", open());
    std::vector<double> reopenings;
    for (int round = 0; round < 5; ++round) {
        loader->setProperty("active", false);
        spinUntil([&] { return !findItem(window->contentItem(), QStringLiteral("libraryGrid")); });
        reopenings.push_back(open());
    }
    std::printf("first page on screen, opening again: median %.1f ms, max %.1f ms\n", median(reopenings),
                *std::max_element(reopenings.begin(), reopenings.end()));
    auto* panel = findItem(window->contentItem(), QStringLiteral("localLibraryPanel"))
                      ->property("panelState")
                      .value<LocalLibraryPanelState*>();

    // A search keystroke: from the end of the debounce to its results on screen.
    std::vector<double> searches;
    for (const QString& query :
         {QStringLiteral("holiday"), QStringLiteral("beach 4"), QStringLiteral("zz")}) {
        bool reset = false;
        const auto connection = QObject::connect(panel->videos(), &QAbstractItemModel::modelReset, [&] {
            reset = true;
            clock.restart();
        });
        panel->onSearchChanged(query);
        spinUntil([&] { return reset; });
        QObject::disconnect(connection);
        searches.push_back(untilNextFrame(window, clock));
    }
    std::printf("search results on screen after the debounce: median %.1f ms, max %.1f ms\n",
                median(searches), *std::max_element(searches.begin(), searches.end()));
    panel->onSearchChanged(QString());
    spinUntil([&] { return panel->searchQuery().isEmpty() && panel->totalCount() == videos; });

    // Down through `flingPages` more pages by half a screen every 8 ms: far faster than
    // a fling at the grid's own top speed, so that it makes the most delegates per frame.
    QTimer dragger;
    QObject::connect(&dragger, &QTimer::timeout, [&] {
        const double end = grid->property("contentHeight").toDouble() - grid->height();
        grid->setProperty("contentY",
                          std::min(end, grid->property("contentY").toDouble() + grid->height() / 2));
    });
    std::vector<double> intervals;
    std::vector<bool> pageLoaded; // whether a page arrived during that frame
    QElapsedTimer frameClock;
    frameClock.start();
    int loadedBefore = panel->loadedCount();
    const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, [&] {
        intervals.push_back(frameClock.nsecsElapsed() / 1e6);
        pageLoaded.push_back(panel->loadedCount() != loadedBefore);
        loadedBefore = panel->loadedCount();
        frameClock.restart();
    });
    const int from = panel->loadedCount();
    const int target = std::min(videos, from + flingPages * LocalLibraryPanelState::kPageSize);
    dragger.start(8);
    spinUntil([&] {
        const double end = grid->property("contentHeight").toDouble() - grid->height();
        // Past the target, the next page has loaded: a large library has no end in reach.
        return panel->loadedCount() > target ||
               (panel->loadedCount() >= target && grid->property("contentY").toDouble() >= end - 1);
    });
    dragger.stop();
    QObject::disconnect(connection);
    if (!intervals.empty()) {
        intervals.erase(intervals.begin()); // from the start of the clock, not a frame
        pageLoaded.erase(pageLoaded.begin());
    }
    long over33 = 0;
    long over33AtPage = 0;
    for (std::size_t i = 0; i < intervals.size(); ++i)
        if (intervals[i] > 33) {
            ++over33;
            over33AtPage += pageLoaded[i] ? 1 : 0;
        }
    std::printf("fling, entries %d to %d: %zu frames, median %.1f ms, max %.1f ms, %ld over 33 ms "
                "(%ld of them with a page arriving)\n",
                from, panel->loadedCount(), intervals.size(), median(intervals),
                intervals.empty() ? 0.0 : *std::max_element(intervals.begin(), intervals.end()), over33,
                over33AtPage);

    std::printf("memory of the held entries and the grid: %.1f MiB\n",
                (residentBytes() - baseline) / 1024.0 / 1024.0);
    return 0;
}
