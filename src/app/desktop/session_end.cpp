/*
 * Runs an asynchronous save to its end inside a blocking call, for both the quit signal and the
 * session's save request. A coroutine awaits the save and marks a shared state. Meanwhile a nested
 * event loop keeps this thread working until the mark is set or the limit passes.
 */
#include "app/desktop/session_end.h"

#include "app/log_categories.h"
#include "app/video_player_app_state.h"

#include <QCoroTask>
#include <QDebug>
#include <QEventLoop>
#include <QGuiApplication>
#include <QSessionManager>
#include <QTimer>
#include <exception>
#include <memory>

namespace {
// What a save and its waiter share; the save may outlive the wait.
struct SaveState {
    QEventLoop loop;
    bool done = false;
};

// Owns a share of the state, so a save that ends after saveNow() gave up still has a loop to quit.
// A caught failure also counts as done, which spares the caller the rest of the wait.
QCoro::Task<> finish(QCoro::Task<> save, std::shared_ptr<SaveState> state) {
    try {
        co_await std::move(save);
    } catch (const std::exception& e) {
        qCWarning(lcApp).noquote() << "[VideoPlayerApp] Saving the position at the end failed:" << e.what();
    }
    state->done = true;
    state->loop.quit();
}
} // namespace

SessionEnd::SessionEnd(VideoPlayerAppState& root, std::chrono::milliseconds limit, QObject* parent)
    : QObject(parent)
    , _root(root)
    , _limit(limit) {
    connect(qApp, &QCoreApplication::aboutToQuit, this, &SessionEnd::saveNow);
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { saveNow(); });
}

void SessionEnd::saveNow() {
    auto state = std::make_shared<SaveState>();
    QCoro::Task<> waiter = finish(_root.playback()->saveProgressNow(), state);
    // A save that finished at once has already called quit(), which does nothing to a loop that is
    // not running yet; exec() would then last the whole limit.
    if (state->done)
        return;
    // The library's thread answers through this thread's event loop.
    QTimer::singleShot(_limit, &state->loop, &QEventLoop::quit);
    state->loop.exec();
    if (!state->done)
        qCWarning(lcApp).noquote() << "[VideoPlayerApp] The position was not stored in time";
}
