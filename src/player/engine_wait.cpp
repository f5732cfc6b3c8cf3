/*
 * Turns the engine's change signals into one awaitable answer. After an immediate check, each
 * signal runs the condition again, and a shared promise takes the first outcome: the condition
 * holding, the engine's destruction or the timeout. The coroutine resumes on that promise's
 * future.
 */
#include "player/engine_wait.h"

#include <QCoroFuture>
#include <QPromise>
#include <QTimer>
#include <memory>

QCoro::Task<bool> waitForEngine(QPointer<MediaEngine> engine, std::function<bool(const MediaEngine&)> ready,
                                std::chrono::milliseconds timeout) {
    if (!engine)
        co_return false;
    if (ready(*engine))
        co_return true;
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    // Only the first outcome counts. Several signals may arrive before the coroutine resumes and
    // destroys the connections, so later calls have to return without touching the finished
    // promise.
    const auto settle = [promise](bool result) {
        if (promise->isCanceled() || promise->future().isFinished())
            return;
        promise->addResult(result);
        promise->finish();
    };
    // Owns the connections and the timer: they end with this wait.
    QObject scope;
    const auto check = [engine, ready, settle] {
        if (!engine)
            settle(false);
        else if (ready(*engine))
            settle(true);
    };
    // These signals are the only occasions for a new check, so a condition that depends on other
    // engine state may go unnoticed until one of them fires.
    QObject::connect(engine, &MediaEngine::durationChanged, &scope, check);
    QObject::connect(engine, &MediaEngine::playingChanged, &scope, check);
    QObject::connect(engine, &MediaEngine::positionChanged, &scope, check);
    QObject::connect(engine, &MediaEngine::tracksChanged, &scope, check);
    QObject::connect(engine, &MediaEngine::videoSizeChanged, &scope, check);
    QObject::connect(engine, &MediaEngine::errorTextChanged, &scope, check);
    QObject::connect(engine, &QObject::destroyed, &scope, [settle] { settle(false); });
    QTimer::singleShot(timeout, &scope, [settle] { settle(false); });
    const bool result = co_await promise->future();
    co_return result;
}
