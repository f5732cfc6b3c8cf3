#pragma once

#include "services/thumbnails/mpv_frame_grabber.h"
#include "services/thumbnails/video_metadata.h"

#include <QCoroTask>
#include <QFileInfo>
#include <QFuture>
#include <QHash>
#include <QObject>
#include <QPromise>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>
#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

// A thumbnail is ready: `thumbnailPath` is a JPEG of one frame of `videoPath`.
struct ThumbnailUpdate {
    Q_GADGET
    Q_PROPERTY(QString videoPath MEMBER videoPath)
    Q_PROPERTY(QString thumbnailPath MEMBER thumbnailPath)
public:
    QString videoPath;
    QString thumbnailPath;
};

// How a ThumbnailService works.
struct ThumbnailServiceOptions {
    // Empty: "video_thumbnails" in the application's cache folder.
    QString cacheDir;
    MpvFrameGrabber::Limits limits;
    // Told, on the generating thread, at which second each frame was taken.
    std::function<void(const QString& videoPath, double position)> onFrameGrabbed;
    // How long the service stays idle before its engines end: probes come in
    // batches, and an engine outlives the gap between two.
    std::chrono::milliseconds engineIdleTime{2000};
    // Generations at once: four, or one per processor core where there are fewer.
    // Each keeps a core busy decoding; more at once would only hold more frames.
    int generations = generationsForThisMachine();

    static int generationsForThisMachine();
};

// Still pictures and duration/size probes of local video files.
//
// A thumbnail is one frame saved as a JPEG (quality 100, the video's own size) in
// the cache folder, named by the SHA-1 of the video's path, size and modification
// time: a video replaced or changed gets a new thumbnail, and two paths are two
// videos, whatever their letter case. A video that gives no picture is remembered
// the same way (an empty ".none" file), so it is not opened again until it
// changes; one that ran out of time is tried again. Probes are remembered for
// the life of the service under the same key, and a video without a thumbnail is
// probed by making its thumbnail, so one load tells both. At most `generations` (one per core, up to four)
// run at once, each in a headless engine on a worker thread (engines are reused within a burst and ended once
// the service has been idle for a moment); further requests wait in a queue, and requests for a video whose
// generation is pending join it. Preloaded paths wait behind every explicit request. Probes are not queued.
//
// Everything public is called on the interface thread; results and `updates` are
// delivered there.
class ThumbnailService : public QObject {
    Q_OBJECT
public:
    using Options = ThumbnailServiceOptions;

    // The process-wide service, created on first use.
    static ThumbnailService& instance();

    explicit ThumbnailService(Options options = {}, QObject* parent = nullptr);
    // Waits for running generations and probes; unanswered requests get nothing.
    ~ThumbnailService() override;

    // The thumbnail file of a video, generated when there is no valid one; none when
    // the video cannot give a picture or the service is disposed.
    QCoro::Task<std::optional<QString>> getThumbnail(QString videoPath);
    // Queues generations for the paths without waiting for them. Thumbnails that
    // are already valid are only remembered, without an update.
    void preloadThumbnails(const QStringList& videoPaths);
    // Duration and size of a video; `none` when it reports no picture size, and
    // `unknown` when it ran out of time or the service is disposed.
    QCoro::Task<ProbedMetadata> probeVideoMetadata(QString videoPath);
    // Answers every request still waiting in the queue with nothing; running
    // generations go on.
    void cancelPending();
    // Stops the service for good: nothing new starts (no generation, no probe),
    // queued requests get nothing, running generations finish without sending
    // updates.
    void dispose();
    // Disposes, drops the jobs not started and waits for the running ones.
    void stopWorkers();

    bool isDisposed() const { return _disposed; }
    int activeGenerations() const { return _active; }
    int queuedRequests() const { return int(_queue.size()); }
    // Engines kept for the next generation or probe.
    int idleEngines() const { return _grabber.idleEngines(); }
    // Video files loaded by engines so far (generations and probes).
    int filesOpened() const { return _grabber.filesOpened(); }

    // Second of the frame to capture for a video of `durationSeconds` whole seconds
    // (0 when unknown): 10 from ten seconds on or when unknown, the first frame for
    // one second, else 30 % of the length rounded.
    static int seekPositionFor(int durationSeconds);

    using Answer = std::optional<QString>;
    // What one generation found (on its worker thread).
    struct Generation {
        Answer thumbnailPath;
        bool fresh = false;                   // written now, not found on disk
        QString fileKey;                      // empty when the video was gone
        std::optional<ProbedMetadata> probed; // when the video was loaded
    };
    // A video's key, the name of its thumbnail without ".jpg": 40 hex digits of the
    // SHA-1 of its path, size and modification time.
    static QString fileKey(const QString& videoPath, const QFileInfo& video);

signals:
    void updates(const ThumbnailUpdate& update);

private:
    QFuture<Answer> _enqueue(const QString& videoPath);
    void _processNext();
    bool _isIdle() const;
    // Once no generation or probe has been left for engineIdleTime, the idle
    // engines end and the memory they freed goes back to the system.
    void _releaseMemoryWhenIdle();
    void _releaseIdleEngines();
    QCoro::Task<> _generateThumbnail(QString videoPath);
    // Sorts preloaded paths on a worker thread into those with a thumbnail (only
    // remembered) and those still to make (queued), so that a remembered library
    // costs no generation slot per video.
    QCoro::Task<> _checkPreloads(QStringList videoPaths);
    void _answer(const QString& videoPath, const Answer& answer);
    std::optional<QString> _getCacheDir();

    Options _options;
    QHash<QString, QString> _memoryCache;
    QHash<QString, ProbedMetadata> _probed; // by file key
    std::unordered_map<QString, std::vector<QPromise<Answer>>> _pending;
    std::deque<QString> _queue;
    std::deque<QString> _preloads;
    int _active = 0;
    int _probesRunning = 0;
    int _preloadChecks = 0;
    int _preloadRound = 0; // a check that began before cancelPending queues nothing
    std::optional<QString> _cacheDir;
    bool _disposed = false;
    MpvFrameGrabber _grabber; // outlives the pools' jobs
    QTimer _idleRelease;
    QThreadPool _generations;
    QThreadPool _probes;
};
