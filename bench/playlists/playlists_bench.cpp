// A 5,000-entry playlist in the program's own window: opening its detail view to
// the first frame that shows it, moving an entry including the stored write, and
// the longest frame while the player's playlist sidebar scrolls through it.
// Run under a display (bench/playlists/run); prints one line per figure.
#include "app/playlist_playback.h"
#include "app/start_sequence.h"
#include "app/video_player_app_state.h"
#include "database/database_service.h"
#include "database/playlist_repository.h"
#include "screens/playlists/playlist_detail_state.h"
#include "screens/playlists/playlists_screen_state.h"
#include "support/async.h"

#include "../bench_support.h"
#include "../program_setup.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(CorvanelPlugin)

namespace {

constexpr int kEntries = 5000;
constexpr int kRounds = 15;

QQuickItem* findItem(QQuickItem* item, const QString& name) {
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findItem(child, name))
            return found;
    return nullptr;
}

void spin(const std::function<bool()>& done) {
    QElapsedTimer limit;
    limit.start();
    while (!done() && limit.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Milliseconds from `action` to the first frame swapped after `ready` holds.
double toFirstFrame(QQuickWindow* window, const std::function<void()>& action,
                    const std::function<bool()>& ready) {
    bool swapped = false;
    bool readySeen = false;
    const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, [&] {
        if (readySeen)
            swapped = true;
    });
    QElapsedTimer timer;
    timer.start();
    action();
    spin([&] {
        readySeen = readySeen || ready();
        return swapped;
    });
    QObject::disconnect(connection);
    return double(timer.nsecsElapsed()) / 1e6;
}

qint64 makePlaylist(const QString& key, const QString& sourceType, const QString& pathPrefix) {
    const PlaylistRepository repo(DatabaseService::instance());
    qint64 id = 0;
    runToEnd([&]() -> QCoro::Task<> {
        id = co_await repo.upsertPlaylist(
            {.youtubePlaylistId = key, .title = key, .totalVideos = kEntries, .sourceType = sourceType});
        QList<PlaylistVideoRow> rows;
        for (int i = 0; i < kEntries; ++i)
            rows.append({.playlistId = id,
                         .youtubeVideoId = pathPrefix + QString::number(i),
                         .title = QStringLiteral("Entry number %1 with a title long enough to wrap").arg(i),
                         .position = i});
        co_await repo.insertPlaylistVideos(id, rows);
    }());
    return id;
}

void report(const char* what, std::vector<double> values) {
    std::sort(values.begin(), values.end());
    std::printf("%-44s median %7.2f ms   max %7.2f ms   (n=%zu)\n", what, median(values), values.back(),
                values.size());
}

void runBench() {
    QQuickWindow* window = nullptr;
    spin([&] {
        const auto windows = QGuiApplication::topLevelWindows();
        window = windows.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(windows.constFirst());
        return window && window->isExposed();
    });
    auto* state = window->property("appState").value<VideoPlayerAppState*>();
    QQuickItem* root = window->contentItem();

    const qint64 imported =
        makePlaylist(QStringLiteral("PLbench"), QStringLiteral("YOUTUBE"), QStringLiteral("vid"));
    // The sidebar's list: files that do not exist, so nothing reaches the network.
    const qint64 local = makePlaylist(QStringLiteral("local:bench:1"), QStringLiteral("LOCAL"),
                                      QStringLiteral("/nonexistent/v"));

    state->navigate(AppNavigation::Playlists);
    PlaylistsScreenState* screen = nullptr;
    // A loaded screen is a child of its loader only on screen, not as an object: its
    // state is found under the screen's own item.
    spin([&] {
        QQuickItem* item = findItem(root, QStringLiteral("playlistsScreen"));
        return item && (screen = item->findChild<PlaylistsScreenState*>()) != nullptr;
    });

    std::vector<double> opening;
    for (int round = 0; round < kRounds; ++round) {
        opening.push_back(toFirstFrame(
            window, [&] { screen->openPlaylist(imported); },
            [&] {
                QQuickItem* list = findItem(root, QStringLiteral("playlistVideoTile_0"));
                return list && list->isVisible();
            }));
        screen->openPlaylist(-1);
        spin([&] { return findItem(root, QStringLiteral("playlistDetailView")) == nullptr; });
    }
    report("detail view, open to first paint", opening);

    screen->openPlaylist(imported);
    PlaylistDetailState* detail = nullptr;
    spin([&] {
        QQuickItem* item = findItem(root, QStringLiteral("playlistDetailView"));
        return item && (detail = item->findChild<PlaylistDetailState*>()) && !detail->loading();
    });
    std::vector<double> moving;
    for (int round = 0; round < 40; ++round) {
        const int from = int(QRandomGenerator::global()->bounded(kEntries));
        const int to = int(QRandomGenerator::global()->bounded(kEntries));
        QElapsedTimer timer;
        timer.start();
        runToEnd(detail->reorder(from, to));
        moving.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    report("move an entry, stored", moving);

    state->playlists()->playStoredPlaylist(local, 0);
    QQuickItem* list = nullptr;
    spin([&] { return (list = findItem(root, QStringLiteral("sidebarList"))) && list->isVisible(); });
    // Scrolls 30 px a frame from top to bottom and records the time between frames.
    std::vector<double> frames;
    QElapsedTimer between;
    bool done = false;
    const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, [&] {
        if (between.isValid())
            frames.push_back(double(between.nsecsElapsed()) / 1e6);
        between.restart();
        const qreal next = list->property("contentY").toReal() + 30;
        const qreal end = list->property("contentHeight").toReal() - list->height();
        done = next >= end || frames.size() >= 2000;
        list->setProperty("contentY", std::min(next, end));
        window->update();
    });
    window->update();
    spin([&] { return done; });
    QObject::disconnect(connection);
    report("sidebar scroll, time between frames", frames);
    std::printf("backend: %s\n", qEnvironmentVariableIsSet("QT_QUICK_BACKEND")
                                     ? qgetenv("QT_QUICK_BACKEND").constData()
                                     : "default");
    QCoreApplication::exit(0);
}

} // namespace

int main(int argc, char* argv[]) {
    // A home of its own: the start's scan finds no videos of the machine's user.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    for (const char* variable : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"})
        qputenv(variable, home.filePath(QString::fromLatin1(variable)).toUtf8());
    // A tool that fails at once. The imported playlist warms its first videos, which
    // must not reach the network, and the views of earlier rounds live on in the nested
    // event loops here, so their tool runs would overlap the later openings.
    QDir(home.path()).mkpath(QStringLiteral("bin"));
    QFile tool(home.filePath(QStringLiteral("bin/yt-dlp")));
    if (!tool.open(QIODevice::WriteOnly) || tool.write("#!/bin/sh\nexit 1\n") < 0 ||
        !tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return 1;
    tool.close();
    qputenv("PATH", home.filePath(QStringLiteral("bin")).toUtf8() + ':' + qgetenv("PATH"));
    chooseProgramGraphics();
    QGuiApplication app(argc, argv);
    applyProgramLook();

    StartSequence sequence({QStringLiteral("corvanel")});
    QTimer::singleShot(0, &app, [&sequence] {
        corvanel::detach([](StartSequence& s) -> QCoro::Task<> {
            if (co_await s.run())
                runBench();
            else
                QCoreApplication::exit(1);
        }(sequence));
    });
    return QGuiApplication::exec();
}
