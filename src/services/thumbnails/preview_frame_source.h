#pragma once

#include "services/thumbnails/mpv_frame_grabber.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

// How a PreviewFrameSource works.
struct PreviewFrameSourceOptions {
    MpvFrameGrabber::Limits limits;
    // Frames are scaled down to fit this box, keeping their shape.
    QSize maxSize{320, 180};
    // With no request for this long the open file and its engine are let go.
    std::chrono::milliseconds idleTime{5000};
};

// Frames of one video at chosen times, for a pointer that hovers over a timeline.
// One worker thread keeps the file open in its own headless engine (never the
// playing one) and takes one request at a time. Each is answered twice when the
// time falls between keyframes: first with the keyframe next to it, which costs
// one decode, then with the frame at the time itself, which may mean decoding
// seconds of video. A new request replaces the one still waiting and stops the
// one in progress, so a pointer sweeping over the timeline costs frames for where
// it is now, not for every place it passed. A file that gave no picture is not
// opened again until another file is asked for.
//
// Called on the interface thread; answers arrive there.
class PreviewFrameSource : public QObject {
    Q_OBJECT
public:
    using Options = PreviewFrameSourceOptions;

    explicit PreviewFrameSource(Options options = {}, QObject* parent = nullptr);
    // Stops the frame being taken and waits for the worker; a file still opening
    // is waited for.
    ~PreviewFrameSource() override;

    // The frame of `path` at `seconds`; answered by frameReady.
    void request(const QString& path, double seconds);
    // Drops the request still waiting and stops the one in progress.
    void cancel();

    // Requests taken up by the worker so far.
    int framesTaken() const { return _taken.load(); }
    // Whether a file is held open.
    bool holdsFile() const { return _holdsFile.load(); }

signals:
    // `exact`: the frame at the time itself, the last answer to the request. A
    // null frame when none could be taken.
    void frameReady(const QString& path, double seconds, const QImage& frame, bool exact);

private:
    struct Request {
        QString path;
        double seconds = 0;
    };

    void _run();
    void _answer(const Request& request);
    // Opens `path` in a new session; false when it gives no picture, which is
    // remembered.
    bool _open(const QString& path);
    QImage _fitted(QImage frame) const;
    void _deliver(const Request& request, const QImage& frame, bool exact);

    const Options _options;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::optional<Request> _waiting;
    bool _stopping = false;
    bool _busy = false; // the worker answers a request
    // Set when the request in progress is no longer wanted.
    std::atomic<bool> _stopCurrent = false;
    std::atomic<int> _taken = 0;
    std::atomic<bool> _holdsFile = false;
    // Used by the worker thread only.
    MpvFrameGrabber _grabber;
    std::unique_ptr<MpvFrameGrabber::Session> _session;
    QString _sessionPath;
    QString _failedPath;
    std::thread _worker; // last: starts once everything above exists
};
