#pragma once

#include <QImage>
#include <QString>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// What a paused, windowless libmpv instance reports about a file once the video's
// picture size is known.
struct MediaProbe {
    double durationSeconds = 0; // NaN when the file reports no duration
    std::optional<qint64> width;
    std::optional<qint64> height;
};

// One decoded video frame at the video's own pixel size.
struct GrabbedFrame {
    QImage image;
    double position = 0; // seconds into the video where the frame was taken
};

// What grabbing a frame found: the frame, and what loading the file told about it
// (as a probe would), which is known even when no frame could be taken.
struct GrabResult {
    std::optional<GrabbedFrame> frame;
    std::optional<MediaProbe> probe;
    // The file gave no answer of its own: a limit passed first, or no engine could
    // be made. Another try may answer.
    bool timedOut = false;
};

// Opens one file at a time in a headless libmpv engine (no window, no audio, no
// subtitles, no configuration files or scripts, one decoder thread, no read-ahead),
// paused. An engine that answered goes back to an idle set for the next file, on
// any thread, which costs less than starting a new one; an engine that failed or
// timed out is released at once. Every call blocks until the answer is known or a
// limit passes, so callers run it off the interface thread; calls may run on
// several threads at once. Failures answer nothing.
class MpvFrameGrabber {
public:
    struct Limits {
        // Until the video reports its picture size; audio-only and unreadable files
        // are usually answered sooner, when the engine gives up on them.
        std::chrono::milliseconds ready{3000};
        // Until the frame at the chosen position is decoded; after that the frame
        // that is there is taken.
        std::chrono::milliseconds frame{5000};
    };

    class Engine;
    class Session;

    // How a session finds the frame at a position: exactly (decoding from the
    // keyframe before it), or the keyframe itself, which costs one decode.
    enum class Seek { exact, keyframe };

    MpvFrameGrabber();
    ~MpvFrameGrabber();
    MpvFrameGrabber(const MpvFrameGrabber&) = delete;
    MpvFrameGrabber& operator=(const MpvFrameGrabber&) = delete;

    // Duration and picture size. Without an answer, `timedOut` tells whether the
    // file gave none of its own (as GrabResult::timedOut) or gives none at all.
    std::optional<MediaProbe> probe(const QString& path, const Limits& limits, bool* timedOut = nullptr);

    // The frame at the position `seekFor` chooses from the duration in whole
    // seconds (0 when unknown); a position of 0 or below keeps the first frame.
    GrabResult grab(const QString& path, const Limits& limits,
                    const std::function<int(int durationSeconds)>& seekFor);

    // Holds the file open for frames at many positions; the engine goes back to
    // the idle set when the session ends. None when the file gives no picture.
    std::unique_ptr<Session> open(const QString& path, const Limits& limits);

    // Ends the idle engines; the next call starts a new one.
    void releaseIdleEngines();
    int idleEngines() const;
    // Files loaded so far by probe(), grab() and open(), one per call.
    int filesOpened() const { return _filesOpened.load(std::memory_order_relaxed); }

private:
    friend class Session;
    std::unique_ptr<Engine> _take();
    void _giveBack(std::unique_ptr<Engine> engine);

    mutable std::mutex _mutex;
    std::vector<std::unique_ptr<Engine>> _idle;
    std::atomic<int> _filesOpened{0};
};

// One file open in a paused engine. Used by one thread at a time; blocks like the
// grabber's calls.
class MpvFrameGrabber::Session {
public:
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // False once a frame could not be taken: the engine was ended, and the file
    // needs a new session.
    bool isOpen() const { return bool(_engine); }
    // The frame at `seconds`, found as `seek` says, within `limit`; none when no
    // frame could be taken, which closes the session, or when `stop` was set
    // meanwhile (checked every few milliseconds), which keeps it open.
    std::optional<GrabbedFrame> frameAt(double seconds, Seek seek, std::chrono::milliseconds limit,
                                        const std::atomic<bool>* stop = nullptr);

private:
    friend class MpvFrameGrabber;
    Session(MpvFrameGrabber& owner, std::unique_ptr<Engine> engine);

    MpvFrameGrabber& _owner;
    std::unique_ptr<Engine> _engine;
    bool _firstFrame = false; // the frame of the loading was decoded
};
