#include "services/thumbnails/mpv_frame_grabber.h"

#include "mpv/mpv_properties.h"

#include <QFile>
#include <atomic>
#include <cmath>
#include <mpv/client.h>
#include <mutex>

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr uint64_t widthObserver = 1;
// Replies to seeks carry this plus the seek's number.
constexpr uint64_t seekReplies = 1000;
// How often a wait that may be stopped looks at its flag.
constexpr double stopPollSeconds = 0.01;

// Frees an answer of the engine and its contents.
struct NodeRelease {
    void operator()(mpv_node* node) const {
        mpv_free_node_contents(node);
        delete node;
    }
};
using HeldNode = std::unique_ptr<mpv_node, NodeRelease>;

// One file at a time is opened, across every engine: opening probes the file's
// format with a zero-filled 10 MiB buffer, and engines that open at once would
// each hold one.
std::timed_mutex openingTurn;

} // namespace

// One paused headless engine, released on every path.
class MpvFrameGrabber::Engine {
public:
    Engine()
        : _handle(mpv_create()) {
        if (!_handle)
            return;
        for (const auto& [name, value] : MpvOptionSet::FrameGrabber) {
            if (mpv_set_option_string(_handle, name.data(), value.data()) < 0) {
                release();
                return;
            }
        }
        for (const auto& [name, value] : MpvOptionSet::FrameGrabberIfKnown)
            mpv_set_option_string(_handle, name.data(), value.data());
        if (mpv_initialize(_handle) < 0)
            release();
    }
    ~Engine() { release(); }
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    bool isValid() const { return _handle; }

    // Loads the file paused and waits until the video reports a picture width.
    // `probe`, when given, gets what the loaded file tells as probe() would,
    // decoded frame or not.
    bool open(const QString& path, std::chrono::milliseconds limit,
              std::optional<MediaProbe>* probe = nullptr) {
        const auto deadline = SteadyClock::now() + limit;
        if (!_handle ||
            mpv_observe_property(_handle, widthObserver, MpvProperty::Width.data(), MPV_FORMAT_INT64) < 0)
            return false;
        const bool loaded = load(path, true, deadline);
        const auto stated = loaded ? statedPictureSize() : std::nullopt;
        if (probe && stated)
            *probe = MediaProbe{doubleProperty(MpvProperty::Duration), stated->first, stated->second};
        // Without a video track no width will ever come.
        const bool ready = loaded && QLatin1StringView(stringProperty(MpvProperty::Vid)) != MpvValue::No &&
                           waitForWidth(deadline);
        mpv_unobserve_property(_handle, widthObserver);
        if (probe && *probe && ((*probe)->width <= 0 || (*probe)->height <= 0)) {
            // Only a decoded frame tells this file's picture size.
            if (ready) {
                (*probe)->width = intProperty(MpvProperty::Width);
                (*probe)->height = intProperty(MpvProperty::Height);
            } else {
                probe->reset();
            }
        }
        return ready;
    }

    // The last load or wait ended because its limit passed.
    bool timedOut() const { return _timedOut; }

    // Loads the file paused, with the video decoder or without, and waits until
    // it is loaded. Without a decoder no track is chosen at all, which keeps the
    // file loaded instead of ending it; its duration and the picture size its
    // container states are known then, at a fraction of the memory and time of a
    // decoded frame.
    bool load(const QString& path, bool decode, SteadyClock::time_point deadline) {
        _timedOut = false;
        std::unique_lock turn(openingTurn, std::defer_lock);
        if (_handle && !turn.try_lock_until(deadline)) {
            _timedOut = true;
            return false;
        }
        if (!_handle || mpv_set_property_string(_handle, MpvOption::TrackAutoSelection.data(),
                                                (decode ? MpvValue::Yes : MpvValue::No).data()) < 0)
            return false;
        const QByteArray file = QFile::encodeName(path);
        const char* load[] = {MpvCommand::Loadfile.data(), file.constData(), nullptr};
        if (mpv_command(_handle, load) < 0)
            return false;
        return waitFor(deadline, nullptr, [](const mpv_event& event) {
            switch (event.event_id) {
            case MPV_EVENT_FILE_LOADED:
                return Wait::done;
            case MPV_EVENT_END_FILE:
            case MPV_EVENT_SHUTDOWN:
                return Wait::failed;
            default:
                return Wait::more;
            }
        });
    }

    // The picture size the container states for the first video track (a cover
    // picture only when there is nothing else); none without a video track, and
    // {0, 0} when the container does not say.
    std::optional<std::pair<qint64, qint64>> statedPictureSize() const {
        // "track-list/N/key"
        auto text = [this](qint64 track, QLatin1StringView key) {
            return stringProperty(QLatin1StringView(trackProperty(track, key)));
        };
        auto number = [this](qint64 track, QLatin1StringView key) {
            return intProperty(QLatin1StringView(trackProperty(track, key))).value_or(0);
        };
        std::optional<qint64> chosen;
        const qint64 tracks = intProperty(MpvProperty::TrackCount).value_or(0);
        for (qint64 track = 0; track < tracks; ++track) {
            if (text(track, MpvValue::KeyType) != MpvValue::TrackTypeVideo.data())
                continue;
            const bool cover = text(track, MpvValue::KeyAlbumArt) == MpvValue::Yes.data();
            if (!chosen || !cover)
                chosen = track;
            if (!cover)
                break;
        }
        if (!chosen)
            return std::nullopt;
        return std::pair{number(*chosen, MpvValue::KeyDemuxWidth), number(*chosen, MpvValue::KeyDemuxHeight)};
    }

    // Waits, with the width observed, until it is above 0; it may be already.
    bool waitForWidth(SteadyClock::time_point deadline) {
        if (intProperty(MpvProperty::Width).value_or(0) > 0)
            return true;
        return waitFor(deadline, nullptr, [](const mpv_event& event) {
            switch (event.event_id) {
            case MPV_EVENT_PROPERTY_CHANGE: {
                const auto* property = static_cast<const mpv_event_property*>(event.data);
                return event.reply_userdata == widthObserver && property->format == MPV_FORMAT_INT64 &&
                               *static_cast<const int64_t*>(property->data) > 0
                           ? Wait::done
                           : Wait::more;
            }
            case MPV_EVENT_END_FILE:
            case MPV_EVENT_SHUTDOWN:
                return Wait::failed;
            default:
                return Wait::more;
            }
        });
    }

    // Waits until a frame is decoded: the first one after loading, or, after
    // seek(), the one at the target. Gives up early once `stop` is set.
    bool waitForFrame(std::chrono::milliseconds limit, const std::atomic<bool>* stop = nullptr) {
        if (_frameReady)
            return true;
        return waitFor(SteadyClock::now() + limit, stop, [this](const mpv_event& event) {
            switch (event.event_id) {
            case MPV_EVENT_END_FILE:
            case MPV_EVENT_SHUTDOWN:
                return Wait::failed;
            default:
                return _frameReady ? Wait::done : Wait::more;
            }
        });
    }

    // Unloads the file, so that the engine can open the next one with no event of
    // this one left to confuse it.
    bool unload(std::chrono::milliseconds limit) {
        const char* stop[] = {MpvCommand::Stop.data(), nullptr};
        if (mpv_command(_handle, stop) < 0)
            return false;
        const bool ended = waitFor(SteadyClock::now() + limit, nullptr, [](const mpv_event& event) {
            switch (event.event_id) {
            case MPV_EVENT_END_FILE:
                return Wait::done;
            case MPV_EVENT_SHUTDOWN:
                return Wait::failed;
            default:
                return Wait::more;
            }
        });
        // Nothing of this file counts for the next one, not even a seek given up on.
        _frameReady = false;
        _seekTaken = true;
        return ended;
    }

    // Asks for a seek without waiting for it. Until the engine has taken it, a
    // restart still belongs to an earlier seek that was given up on.
    bool seek(double seconds, Seek mode = Seek::exact) {
        const QByteArray target = QByteArray::number(seconds, 'f', 3);
        const QLatin1StringView flags =
            mode == Seek::exact ? MpvCommand::AbsoluteExact : MpvCommand::AbsoluteKeyframes;
        const char* args[] = {MpvCommand::Seek.data(), target.constData(), flags.data(), nullptr};
        _frameReady = false;
        _seekTaken = false;
        return mpv_command_async(_handle, seekReplies + ++_seeks, args) >= 0;
    }

    double doubleProperty(QLatin1StringView name) const {
        double value = NAN;
        if (mpv_get_property(_handle, name.data(), MPV_FORMAT_DOUBLE, &value) < 0)
            return NAN;
        return value;
    }

    std::optional<qint64> intProperty(QLatin1StringView name) const {
        int64_t value = 0;
        if (mpv_get_property(_handle, name.data(), MPV_FORMAT_INT64, &value) < 0)
            return std::nullopt;
        return qint64(value);
    }

    // The current video frame without subtitles, as the engine converts it.
    // The picture lies in the engine's own answer, which lives as long as the
    // picture does, so a frame is never copied.
    QImage snapshot() const {
        const char* args[] = {MpvCommand::ScreenshotRaw.data(), MpvCommand::Video.data(), nullptr};
        HeldNode result(new mpv_node{});
        if (mpv_command_ret(_handle, args, result.get()) < 0)
            return {};
        return imageFrom(std::move(result));
    }

private:
    enum class Wait { more, done, failed };

    template <typename Step>
    bool waitFor(SteadyClock::time_point deadline, const std::atomic<bool>* stop, Step step) {
        for (;;) {
            const auto left = std::chrono::duration<double>(deadline - SteadyClock::now()).count();
            if (stop && *stop)
                return false;
            if (left <= 0) {
                _timedOut = true;
                return false;
            }
            const mpv_event* event = mpv_wait_event(_handle, stop ? std::min(left, stopPollSeconds) : left);
            if (event->event_id == MPV_EVENT_NONE)
                continue; // timed out or woken; the deadline check decides
            if (event->event_id == MPV_EVENT_COMMAND_REPLY && event->reply_userdata == seekReplies + _seeks) {
                if (event->error < 0)
                    return false;
                _seekTaken = true;
            }
            // A restart may come while waiting for something else (the first
            // frame can be decoded before the width is reported).
            if (event->event_id == MPV_EVENT_PLAYBACK_RESTART && _seekTaken)
                _frameReady = true;
            switch (step(*event)) {
            case Wait::done:
                return true;
            case Wait::failed:
                return false;
            case Wait::more:
                break;
            }
        }
    }

    static QByteArray trackProperty(qint64 track, QLatin1StringView key) {
        return MpvProperty::TrackList.data() + ('/' + QByteArray::number(track)) + '/' + key.data();
    }

    QByteArray stringProperty(QLatin1StringView name) const {
        char* value = mpv_get_property_string(_handle, name.data());
        const QByteArray text(value);
        mpv_free(value);
        return text;
    }

    static QImage imageFrom(HeldNode answer) {
        const mpv_node& map = *answer;
        if (map.format != MPV_FORMAT_NODE_MAP)
            return {};
        int64_t width = 0, height = 0, stride = 0;
        QLatin1StringView format;
        const mpv_byte_array* data = nullptr;
        for (int i = 0; i < map.u.list->num; ++i) {
            const QLatin1StringView key(map.u.list->keys[i]);
            const mpv_node& value = map.u.list->values[i];
            if (value.format == MPV_FORMAT_INT64) {
                if (key == MpvValue::KeyW)
                    width = value.u.int64;
                else if (key == MpvValue::KeyH)
                    height = value.u.int64;
                else if (key == MpvValue::KeyStride)
                    stride = value.u.int64;
            } else if (value.format == MPV_FORMAT_STRING && key == MpvValue::KeyFormat) {
                format = QLatin1StringView(value.u.string);
            } else if (value.format == MPV_FORMAT_BYTE_ARRAY && key == MpvValue::KeyData) {
                data = value.u.ba;
            }
        }
        // bgr0 is B, G, R, padding in memory: a little-endian 0xffRRGGBB word.
        if (format != MpvValue::FormatBgr0 || !data || width <= 0 || height <= 0 || stride < width * 4 ||
            data->size < size_t(stride * height))
            return {};
        uchar* const bytes = static_cast<uchar*>(data->data);
        return QImage(
            bytes, int(width), int(height), qsizetype(stride), QImage::Format_RGB32,
            [](void* node) { NodeRelease()(static_cast<mpv_node*>(node)); }, answer.release());
    }

    void release() {
        if (_handle)
            mpv_terminate_destroy(_handle);
        _handle = nullptr;
    }

    mpv_handle* _handle = nullptr;
    bool _timedOut = false;
    bool _frameReady = false; // a playback restart came since loading or the last seek
    bool _seekTaken = true;   // the engine has taken the last seek
    uint64_t _seeks = 0;
};

namespace {

// Waiting for an engine to unload its file; one that takes longer is ended.
constexpr std::chrono::milliseconds unloadLimit{1000};

} // namespace

MpvFrameGrabber::MpvFrameGrabber() = default;
MpvFrameGrabber::~MpvFrameGrabber() = default;

std::unique_ptr<MpvFrameGrabber::Engine> MpvFrameGrabber::_take() {
    {
        const std::lock_guard lock(_mutex);
        if (!_idle.empty()) {
            std::unique_ptr<Engine> engine = std::move(_idle.back());
            _idle.pop_back();
            return engine;
        }
    }
    auto engine = std::make_unique<Engine>();
    return engine->isValid() ? std::move(engine) : nullptr;
}

void MpvFrameGrabber::_giveBack(std::unique_ptr<Engine> engine) {
    if (!engine->unload(unloadLimit))
        return;
    const std::lock_guard lock(_mutex);
    _idle.push_back(std::move(engine));
}

void MpvFrameGrabber::releaseIdleEngines() {
    std::vector<std::unique_ptr<Engine>> idle;
    {
        const std::lock_guard lock(_mutex);
        idle.swap(_idle);
    }
}

int MpvFrameGrabber::idleEngines() const {
    const std::lock_guard lock(_mutex);
    return int(_idle.size());
}

std::optional<MediaProbe> MpvFrameGrabber::probe(const QString& path, const Limits& limits, bool* timedOut) {
    std::unique_ptr<Engine> session = _take();
    if (timedOut)
        *timedOut = !session;
    if (!session)
        return std::nullopt;
    _filesOpened.fetch_add(1, std::memory_order_relaxed);
    if (!session->load(path, false, SteadyClock::now() + limits.ready)) {
        if (timedOut)
            *timedOut = session->timedOut();
        return std::nullopt;
    }
    const auto stated = session->statedPictureSize();
    if (!stated)
        return std::nullopt;
    MediaProbe probe{session->doubleProperty(MpvProperty::Duration), stated->first, stated->second};
    if (stated->first <= 0 || stated->second <= 0) {
        // Only a decoded frame tells this file's picture size.
        if (!session->unload(unloadLimit) || !session->open(path, limits.ready)) {
            if (timedOut)
                *timedOut = session->timedOut();
            return std::nullopt;
        }
        probe.width = session->intProperty(MpvProperty::Width);
        probe.height = session->intProperty(MpvProperty::Height);
    }
    _giveBack(std::move(session));
    return probe;
}

GrabResult MpvFrameGrabber::grab(const QString& path, const Limits& limits,
                                 const std::function<int(int)>& seekFor) {
    GrabResult result;
    std::unique_ptr<Engine> session = _take();
    if (!session) {
        result.timedOut = true;
        return result;
    }
    _filesOpened.fetch_add(1, std::memory_order_relaxed);
    if (!session->open(path, limits.ready, &result.probe)) {
        result.timedOut = session->timedOut();
        return result;
    }
    const double duration = session->doubleProperty(MpvProperty::Duration);
    const int wholeSeconds = std::isfinite(duration) && duration > 0 ? int(std::min(duration, 1e9)) : 0;
    const int position = seekFor(wholeSeconds);
    // Seek only once the first frame is there, so that the next restart belongs to
    // the seek and not to the loading.
    const bool firstFrame = session->waitForFrame(limits.frame);
    if (firstFrame && position > 0 && session->seek(position))
        session->waitForFrame(limits.frame);
    QImage image = session->snapshot();
    if (image.isNull()) {
        result.timedOut = session->timedOut();
        return result;
    }
    const double at = session->doubleProperty(MpvProperty::TimePos);
    _giveBack(std::move(session));
    result.frame = GrabbedFrame{std::move(image), std::isfinite(at) ? at : 0};
    return result;
}

std::unique_ptr<MpvFrameGrabber::Session> MpvFrameGrabber::open(const QString& path, const Limits& limits) {
    std::unique_ptr<Engine> engine = _take();
    if (!engine)
        return nullptr;
    _filesOpened.fetch_add(1, std::memory_order_relaxed);
    if (!engine->open(path, limits.ready))
        return nullptr;
    return std::unique_ptr<Session>(new Session(*this, std::move(engine)));
}

MpvFrameGrabber::Session::Session(MpvFrameGrabber& owner, std::unique_ptr<Engine> engine)
    : _owner(owner)
    , _engine(std::move(engine)) {}

MpvFrameGrabber::Session::~Session() {
    if (_engine)
        _owner._giveBack(std::move(_engine));
}

std::optional<GrabbedFrame> MpvFrameGrabber::Session::frameAt(double seconds, Seek seek,
                                                              std::chrono::milliseconds limit,
                                                              const std::atomic<bool>* stop) {
    if (!_engine)
        return std::nullopt;
    // As in grab(): the restart of the loading must not be taken for the seek's.
    if (!_firstFrame)
        _firstFrame = _engine->waitForFrame(limit);
    QImage image;
    if (_firstFrame && _engine->seek(std::max(seconds, 0.0), seek) && _engine->waitForFrame(limit, stop))
        image = _engine->snapshot();
    if (image.isNull()) {
        // Stopped: the next seek takes over from this one.
        if (!(stop && *stop))
            _engine.reset();
        return std::nullopt;
    }
    const double at = _engine->doubleProperty(MpvProperty::TimePos);
    return GrabbedFrame{std::move(image), std::isfinite(at) ? at : seconds};
}
