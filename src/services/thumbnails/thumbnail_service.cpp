/*
 * Turns local videos into JPEG pictures in a cache folder and answers duration and size queries
 * about them. Bookkeeping stays on the interface thread, so the queues, counters and caches need
 * no lock, while videos are loaded in two thread pools that share one grabber. A thumbnail request
 * looks in memory, then on disk, and only then joins or enters the queue; _processNext starts
 * generations while slots are free, and _generateThumbnail stores each result, answers the waiters
 * and calls _processNext again. Coroutines that resume after a wait check that the service still
 * exists before they touch it.
 */
#include "services/thumbnails/thumbnail_service.h"

#include "platform/app_paths.h"
#include "support/memory.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cmath>

namespace {

const QString pictureSuffix = QStringLiteral(".jpg");
// An empty file that remembers that a video gives no picture.
const QString noPictureSuffix = QStringLiteral(".none");

// A probe counts as found even when the frame after it ran out of time, so `timedOut` matters only
// where there is no probe. Then true gives `unknown`, which the callers do not store, and false
// gives `none`, which they do.
ProbedMetadata probedFrom(const std::optional<MediaProbe>& probe, bool timedOut) {
    if (probe)
        return {ProbedMetadata::Status::found,
                VideoMetadata::fromReported(probe->durationSeconds, probe->width, probe->height)};
    return {timedOut ? ProbedMetadata::Status::unknown : ProbedMetadata::Status::none, {}};
}

// Runs on a generation thread.
struct GenerationJob {
    // Shared by all jobs and owned by the service, whose destructor waits for both pools before
    // its members go.
    MpvFrameGrabber* grabber;
    QString videoPath;
    QDir cacheDir;
    MpvFrameGrabber::Limits limits;
    std::function<void(const QString&, double)> onFrameGrabbed;

    ThumbnailService::Generation operator()() const {
        ThumbnailService::Generation result;
        const QFileInfo video(videoPath);
        // A video deleted while it was queued leaves the result empty: no key, no picture and no
        // probe, so nothing is remembered for it.
        if (!video.exists())
            return result;
        result.fileKey = ThumbnailService::fileKey(videoPath, video);
        const QString picture = cacheDir.filePath(result.fileKey + pictureSuffix);
        const QString noPicture = cacheDir.filePath(result.fileKey + noPictureSuffix);
        // A queued video may have been given its thumbnail meanwhile, or be known to give none.
        if (QFileInfo::exists(picture)) {
            // `probed` stays unset here and for a known failure below, because the video was not
            // loaded. A caller that wants metadata then has to run a probe of its own.
            result.thumbnailPath = picture;
            return result;
        }
        if (QFileInfo::exists(noPicture))
            return result;
        GrabResult grabbed = grabber->grab(videoPath, limits, &ThumbnailService::seekPositionFor);
        // Filled in before the frame is looked at, so duration and size survive when no picture
        // could be taken or written.
        result.probed = probedFrom(grabbed.probe, grabbed.timedOut);
        if (!grabbed.frame) {
            // Only a file's own answer is remembered; one that ran out of time may
            // answer when the machine is less busy.
            if (!grabbed.timedOut)
                QFile(noPicture).open(QIODevice::WriteOnly);
            return result;
        }
        if (onFrameGrabbed)
            onFrameGrabbed(videoPath, grabbed.frame->position);
        // Written aside and renamed, so a reader never sees half a picture.
        QSaveFile file(picture);
        // Leaving before commit() discards the temporary file and puts nothing under the final
        // name. The failure leaves no ".none" file either, so a later request tries again, and the
        // probe is still returned.
        if (!file.open(QIODevice::WriteOnly) || !grabbed.frame->image.save(&file, "JPEG", 100) ||
            !file.commit())
            return result;
        result.thumbnailPath = picture;
        // Makes the service send `updates`; a picture that was already on disk returns earlier
        // with this still false.
        result.fresh = true;
        return result;
    }
};

// Preloaded videos, as their thumbnails stand in the cache folder.
struct PreloadCheck {
    QList<std::pair<QString, QString>> withPicture; // video, thumbnail
    QStringList toMake;
};

// Works from its arguments and the disk alone, so it can run on a worker thread without touching
// the service. Of three existing videos, one with a ".jpg", one with a ".none" and one with
// neither, the first goes to `withPicture`, the third to `toMake` and the second to neither list.
PreloadCheck checkPreloads(const QStringList& videoPaths, const QDir& cacheDir) {
    PreloadCheck checked;
    for (const QString& videoPath : videoPaths) {
        const QFileInfo video(videoPath);
        if (!video.exists())
            continue;
        const QString key = ThumbnailService::fileKey(videoPath, video);
        const QString picture = cacheDir.filePath(key + pictureSuffix);
        if (QFileInfo::exists(picture))
            checked.withPicture.append({videoPath, picture});
        else if (!QFileInfo::exists(cacheDir.filePath(key + noPictureSuffix)))
            checked.toMake.append(videoPath);
    }
    return checked;
}

} // namespace

ThumbnailService& ThumbnailService::instance() {
    static ThumbnailService service;
    // The process-wide service outlives the application object; its workers must
    // not still be writing pictures (through the application's image plugins) when
    // that goes away.
    static const bool stopsAtQuit = [] {
        // Tried once, on the first call, so the application object has to exist by then for the
        // workers to be stopped at quit.
        if (QCoreApplication* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, &service, &ThumbnailService::stopWorkers);
        return true;
    }();
    Q_UNUSED(stopsAtQuit);
    return service;
}

ThumbnailService::ThumbnailService(Options options, QObject* parent)
    : QObject(parent)
    , _options(std::move(options)) {
    // Equal to the limit _processNext keeps with _active, so surplus work waits in the service's
    // own queues, where it can be joined or cancelled, and not in the pool.
    _generations.setMaxThreadCount(_options.generations);
    _idleRelease.setSingleShot(true);
    _idleRelease.setInterval(_options.engineIdleTime);
    connect(&_idleRelease, &QTimer::timeout, this, &ThumbnailService::_releaseIdleEngines);
    // Engines open one file at a time and a probe reads no frame, so two threads
    // keep up with any number of waiting probes.
    _probes.setMaxThreadCount(2);
    // A thread that ran an engine keeps megabytes of stack and allocator caches
    // until it ends: they end with the engines, not half a minute later.
    _generations.setExpiryTimeout(int(_options.engineIdleTime.count()));
    _probes.setExpiryTimeout(int(_options.engineIdleTime.count()));
}

ThumbnailService::~ThumbnailService() {
    // Set before anything is cancelled or waited for, so that no new generation can start during
    // the teardown.
    _disposed = true;
    cancelPending();
    _generations.waitForDone();
    _probes.waitForDone();
    // The generations' own completions arrive after this object is gone.
    for (auto& [path, waiters] : _pending)
        for (auto& waiter : waiters) {
            // A promise destroyed unfinished cancels its future and leaves the waiting coroutine
            // no result to read, so each remaining waiter is given an explicit empty answer.
            waiter.addResult(std::nullopt);
            waiter.finish();
        }
}

int ThumbnailServiceOptions::generationsForThisMachine() {
    return std::clamp(QThread::idealThreadCount(), 1, 4);
}

QString ThumbnailService::fileKey(const QString& videoPath, const QFileInfo& video) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(videoPath.toUtf8());
    // The zero byte keeps the fields apart. Without it a path ending in "v1" with size 23 and one
    // ending in "v12" with size 3 would both feed "v123" to the hash. The length is passed because
    // a bare literal would end at its first zero.
    hash.addData(QByteArrayView("\0", 1));
    hash.addData(QByteArray::number(video.size()));
    hash.addData(QByteArrayView("\0", 1));
    hash.addData(QByteArray::number(video.lastModified().toMSecsSinceEpoch()));
    return QString::fromLatin1(hash.result().toHex());
}

int ThumbnailService::seekPositionFor(int durationSeconds) {
    // An unknown length arrives as 0 and is treated like a long video. Between the limits, 2
    // seconds give 0.6, rounded to 1, and 9 seconds give 2.7, rounded to 3.
    if (durationSeconds <= 0 || durationSeconds >= 10)
        return 10;
    if (durationSeconds == 1)
        return 0;
    return int(std::lround(durationSeconds * 0.3));
}

// Only a folder that could be created is remembered; after a failure the next call tries again.
std::optional<QString> ThumbnailService::_getCacheDir() {
    if (_cacheDir)
        return _cacheDir;
    const QString dir = _options.cacheDir.isEmpty()
                            ? QDir(AppPaths::cacheDir()).filePath(QStringLiteral("video_thumbnails"))
                            : _options.cacheDir;
    if (dir.isEmpty() || !QDir().mkpath(dir))
        return std::nullopt;
    _cacheDir = dir;
    return _cacheDir;
}

QCoro::Task<std::optional<QString>> ThumbnailService::getThumbnail(QString videoPath) {
    if (_disposed)
        co_return std::nullopt;
    if (const auto known = _memoryCache.constFind(videoPath); known != _memoryCache.cend()) {
        // The picture may have been deleted from the cache folder since it was remembered. The
        // entry is then dropped and the request goes on as if the video were new.
        if (QFileInfo::exists(*known))
            co_return *known;
        _memoryCache.remove(videoPath);
    }
    const auto dir = _getCacheDir();
    if (!dir)
        co_return std::nullopt;
    const QFileInfo video(videoPath);
    if (!video.exists())
        co_return std::nullopt;
    const QString key = fileKey(videoPath, video);
    const QString thumbnailPath = QDir(*dir).filePath(key + pictureSuffix);
    if (QFileInfo::exists(thumbnailPath)) {
        _memoryCache.insert(videoPath, thumbnailPath);
        co_return thumbnailPath;
    }
    if (QFileInfo::exists(QDir(*dir).filePath(key + noPictureSuffix)))
        co_return std::nullopt;
    // Only the future is touched after this point: the service may be gone by then.
    QFuture<Answer> request = _enqueue(videoPath);
    const Answer answer = co_await request;
    co_return answer;
}

QFuture<ThumbnailService::Answer> ThumbnailService::_enqueue(const QString& videoPath) {
    QPromise<Answer> waiter;
    waiter.start();
    // Taken before the promise is moved into the list, since a moved-from promise no longer has a
    // future to give.
    QFuture<Answer> request = waiter.future();
    auto pending = _pending.find(videoPath);
    if (pending != _pending.end()) {
        // The path is already queued or being generated, so this waiter shares that outcome and
        // the path is not queued twice.
        pending->second.push_back(std::move(waiter));
        return request;
    }
    _pending[videoPath].push_back(std::move(waiter));
    _queue.push_back(videoPath);
    _processNext();
    return request;
}

void ThumbnailService::preloadThumbnails(const QStringList& videoPaths) {
    if (!_disposed)
        _checkPreloads(videoPaths);
}

// Takes the list by value because the caller does not wait: the coroutine goes on after
// preloadThumbnails has returned.
QCoro::Task<> ThumbnailService::_checkPreloads(QStringList videoPaths) {
    const auto dir = _getCacheDir();
    if (!dir)
        co_return;
    videoPaths.removeIf([this](const QString& videoPath) { return _memoryCache.contains(videoPath); });
    if (videoPaths.isEmpty())
        co_return;
    QPointer<ThumbnailService> self(this);
    // Compared again after the wait. If the check starts in round 0 and cancelPending makes it 1
    // meanwhile, the results are thrown away, so cancelled preloads do not come back.
    const int round = _preloadRound;
    // Counts as work for _isIdle, so the engines are not released while a check is about to queue
    // generations.
    ++_preloadChecks;
    const PreloadCheck checked = co_await QtConcurrent::run(&_probes, &checkPreloads, videoPaths, QDir(*dir));
    if (!self)
        co_return;
    --_preloadChecks;
    if (!_disposed && round == _preloadRound) {
        for (const auto& [videoPath, picture] : checked.withPicture)
            _memoryCache.insert(videoPath, picture);
        _preloads.insert(_preloads.end(), checked.toMake.cbegin(), checked.toMake.cend());
        _processNext();
    }
    _releaseMemoryWhenIdle();
}

void ThumbnailService::_processNext() {
    if (_disposed)
        return;
    // With four slots and six requests, four start and two stay queued until a finished generation
    // calls this again. Without a cache folder _generateThumbnail runs to its end inside the loop
    // and re-enters this method, which works because the path is popped and the slot counted
    // first.
    while (_active < _options.generations) {
        QString videoPath;
        if (!_queue.empty()) {
            videoPath = std::move(_queue.front());
            _queue.pop_front();
        } else if (!_preloads.empty()) {
            videoPath = std::move(_preloads.front());
            _preloads.pop_front();
            // The path may have been requested or finished since it was queued as a preload; it is
            // skipped without using up a slot.
            if (_pending.count(videoPath) || _memoryCache.contains(videoPath))
                continue;
            _pending[videoPath]; // later requests join this generation
        } else {
            return;
        }
        ++_active;
        _generateThumbnail(videoPath);
    }
}

QCoro::Task<> ThumbnailService::_generateThumbnail(QString videoPath) {
    const auto dir = _getCacheDir();
    Generation result;
    if (dir) {
        QPointer<ThumbnailService> self(this);
        QFuture<Generation> job =
            QtConcurrent::run(&_generations, GenerationJob{&_grabber, videoPath, QDir(*dir), _options.limits,
                                                           _options.onFrameGrabbed});
        result = co_await job;
        if (!self)
            co_return;
    }
    // Frees the slot before _processNext runs below; otherwise the next video would not start.
    --_active;
    const auto& [thumbnailPath, fresh, fileKey, probed] = result;
    // Stored before the waiters are answered, because probeVideoMetadata waits for that answer and
    // then looks here. The key is the one the worker computed from the file it loaded.
    if (probed && probed->status != ProbedMetadata::Status::unknown)
        _probed.insert(fileKey, *probed);
    if (thumbnailPath)
        _memoryCache.insert(videoPath, *thumbnailPath);
    _answer(videoPath, thumbnailPath);
    if (thumbnailPath && fresh && !_disposed)
        emit updates(ThumbnailUpdate{videoPath, *thumbnailPath});
    _processNext();
    _releaseMemoryWhenIdle();
}

bool ThumbnailService::_isIdle() const {
    return _active == 0 && _probesRunning == 0 && _preloadChecks == 0 && _queue.empty() && _preloads.empty();
}

void ThumbnailService::_releaseMemoryWhenIdle() {
    if (_isIdle())
        _idleRelease.start(); // again from now when already waiting
}

void ThumbnailService::_releaseIdleEngines() {
    // New work does not stop the timer, so it can fire in the middle of a burst. Skipping is
    // enough, as the end of that work starts the timer again.
    if (!_isIdle())
        return;
    // Ending engines waits for their threads: not on the interface thread. A burst
    // that starts meanwhile makes new engines, which is only slower.
    _probes.start([this] {
        _grabber.releaseIdleEngines();
        corvanel::releaseFreedMemory();
    });
}

void ThumbnailService::_answer(const QString& videoPath, const Answer& answer) {
    auto pending = _pending.find(videoPath);
    if (pending == _pending.end())
        return;
    // The entry is removed before anyone is answered, so a later request for the same path starts
    // afresh and does not join a list that is already done.
    std::vector<QPromise<Answer>> waiters = std::move(pending->second);
    _pending.erase(pending);
    for (auto& waiter : waiters) {
        waiter.addResult(answer);
        waiter.finish();
    }
}

QCoro::Task<ProbedMetadata> ThumbnailService::probeVideoMetadata(QString videoPath) {
    if (_disposed)
        co_return ProbedMetadata{};
    const QFileInfo video(videoPath);
    // Not stored, so a file that appears later is probed normally.
    if (!video.exists())
        co_return ProbedMetadata{ProbedMetadata::Status::none, {}};
    const QString key = fileKey(videoPath, video);
    if (const auto known = _probed.constFind(key); known != _probed.cend())
        co_return *known;
    QPointer<ThumbnailService> self(this);
    // A video without its thumbnail yet is probed by making the thumbnail: the one
    // load tells both.
    if (const auto dir = _getCacheDir();
        dir &&
        (_pending.count(videoPath) || (!QFileInfo::exists(QDir(*dir).filePath(key + pictureSuffix)) &&
                                       !QFileInfo::exists(QDir(*dir).filePath(key + noPictureSuffix))))) {
        // Joins a generation already pending for this path or queues a new one. The returned
        // picture path is ignored; what counts is the entry the generation leaves in _probed.
        QFuture<Answer> made = _enqueue(videoPath);
        co_await made;
        if (!self || _disposed)
            co_return ProbedMetadata{};
        // Can still miss, for example when the request was cancelled, loading timed out, or the
        // file changed and the worker computed another key. A plain probe then follows.
        if (const auto known = _probed.constFind(key); known != _probed.cend())
            co_return *known;
    }
    QFuture<ProbedMetadata> job =
        QtConcurrent::run(&_probes, [this, videoPath, limits = _options.limits]() -> ProbedMetadata {
            bool timedOut = false;
            const auto probe = _grabber.probe(videoPath, limits, &timedOut);
            return probedFrom(probe, timedOut);
        });
    ++_probesRunning;
    const ProbedMetadata probed = co_await job;
    if (self) {
        --_probesRunning;
        if (probed.status != ProbedMetadata::Status::unknown)
            _probed.insert(key, probed);
        _releaseMemoryWhenIdle();
    }
    co_return probed;
}

void ThumbnailService::cancelPending() {
    // Only paths not yet started are answered. Those being generated keep their entry in _pending
    // and get their real result later.
    for (const QString& videoPath : _queue)
        _answer(videoPath, std::nullopt);
    _queue.clear();
    _preloads.clear();
    ++_preloadRound;
}

void ThumbnailService::dispose() {
    _disposed = true;
    cancelPending();
}

void ThumbnailService::stopWorkers() {
    // Disposing comes first, so that completions delivered after the wait find the service
    // disposed and neither start another video nor send an update.
    dispose();
    _generations.clear();
    _probes.clear();
    _generations.waitForDone();
    _probes.waitForDone();
}
