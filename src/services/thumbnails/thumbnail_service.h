#pragma once

#include "services/thumbnails/mpv_frame_grabber.h"
#include "services/thumbnails/video_metadata.h"

#include <QCoroTask>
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
// the cache folder under the SHA-1 of the lower-cased video path, so paths that
// differ only in letter case share a file. A cached file counts while it is newer
// than its video. At most `generations` (one per core, up to four) run at once,
// each in a headless engine on a worker thread (engines are reused within a burst
// and ended once the service has been idle for a moment); further requests wait
// in a queue, and requests for a video whose generation is pending join it.
// Preloaded paths wait behind every explicit request. Probes are not queued.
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
    // Duration and size of a video, or none when it reports no picture size or the
    // service is disposed.
    QCoro::Task<std::optional<VideoMetadata>> probeVideoMetadata(QString videoPath);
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

    // Second of the frame to capture for a video of `durationSeconds` whole seconds
    // (0 when unknown): 10 from ten seconds on or when unknown, the first frame for
    // one second, else 30 % of the length rounded.
    static int seekPositionFor(int durationSeconds);

signals:
    void updates(const ThumbnailUpdate& update);

private:
    using Answer = std::optional<QString>;
    struct Generation {
        Answer thumbnailPath;
        bool fresh = false; // written now, not found valid on disk
    };

    // File name of a video's thumbnail: 40 hex digits of SHA-1 and ".jpg".
    static QString _cacheKey(const QString& videoPath);
    QFuture<Answer> _enqueue(const QString& videoPath);
    void _processNext();
    bool _isIdle() const;
    // Once no generation or probe has been left for engineIdleTime, the idle
    // engines end and the memory they freed goes back to the system.
    void _releaseMemoryWhenIdle();
    void _releaseIdleEngines();
    QCoro::Task<> _generateThumbnail(QString videoPath);
    void _answer(const QString& videoPath, const Answer& answer);
    std::optional<QString> _getCacheDir();

    Options _options;
    QHash<QString, QString> _memoryCache;
    std::unordered_map<QString, std::vector<QPromise<Answer>>> _pending;
    std::deque<QString> _queue;
    std::deque<QString> _preloads;
    int _active = 0;
    int _probesRunning = 0;
    std::optional<QString> _cacheDir;
    bool _disposed = false;
    MpvFrameGrabber _grabber; // outlives the pools' jobs
    QTimer _idleRelease;
    QThreadPool _generations;
    QThreadPool _probes;
};
