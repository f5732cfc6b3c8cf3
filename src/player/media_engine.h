#pragma once

#include <QCoroTask>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <optional>
#include <utility>

class MpvCore;
struct mpv_event;
struct mpv_node;

// One audio or subtitle track as the engine lists it. Besides the file's own
// tracks the lists hold the choices "auto" (mpv picks) and "no" (none).
struct MediaTrack {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString language MEMBER language)
public:
    QString id;
    QString title;    // may be empty
    QString language; // may be empty
    friend bool operator==(const MediaTrack&, const MediaTrack&) = default;
};

// One chapter of the file: where it starts, in seconds, and its title (may be empty).
struct MediaChapter {
    double time = 0;
    QString title;
    friend bool operator==(const MediaChapter&, const MediaChapter&) = default;
};

// What the engine currently reports. Positions and durations are in seconds.
struct MediaEngineState {
    bool playing = false; // a file is loaded (or loading) and not paused
    double position = 0;
    double duration = 0;
    bool buffering = false; // playback waits for the network cache
    // Empty while no file's tracks are known; then "auto", "no" and the file's tracks.
    QList<MediaTrack> audioTracks;
    QList<MediaTrack> subtitleTracks;
    QString activeAudioTrack;    // a track id, "no" or "auto"
    QString activeSubtitleTrack; // a track id, "no" or "auto"
    int width = 0;
    int height = 0;
    // The file's chapters in time order; empty without any.
    QList<MediaChapter> chapters;
    QString errorText; // why the last open failed; empty otherwise
};

// The media engine: one libmpv core driven from the interface thread.
//
// Events from mpv are drained on the engine's thread and reported as Qt signals
// after each batch, so a handler always sees a consistent state(). A failure to
// create the core never throws: state().errorText says why, every operation
// becomes a no-op, and open() reports the same text again.
//
// Video output: with vo "libmpv" (the default) the picture goes through an mpv
// render context that a video item creates when it first draws the engine (see
// MpvVideoItem). mpv cannot show video from a file loaded before that context
// exists — it fails the file — so until it exists open() holds the file back and
// loads it the moment the context appears. If no context appears within the grace
// period (no item is drawing this engine, or the window has no OpenGL), the held
// file is dropped with an error text instead of waiting silently forever. Engines
// with any other video output (vo "null" for thumbnails, probes and tests) load
// at once.
class MediaEngine : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(double position READ position NOTIFY positionChanged)
    Q_PROPERTY(double duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(bool buffering READ buffering NOTIFY bufferingChanged)
    Q_PROPERTY(int width READ width NOTIFY videoSizeChanged)
    Q_PROPERTY(int height READ height NOTIFY videoSizeChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
public:
    // mpv options as (name, value) pairs.
    using Options = QList<std::pair<QString, QString>>;
    // What the application's player runs with (MpvOptionSet::Player): hardware
    // decoding on automatic, video through the render API (vo "libmpv"), an idle
    // core between files, none of mpv's built-in scripts or key bindings, and a
    // volume that may go up to 200 %.
    static Options defaultOptions();

    // `overrides` are applied after defaultOptions() (for example vo and ao "null"
    // for an engine without window or sound card).
    explicit MediaEngine(const Options& overrides = {}, QObject* parent = nullptr);
    ~MediaEngine() override;

    bool isReady() const { return _core != nullptr; }
    // The file played to its end and shows its last frame.
    bool ended() const { return _atEnd; }
    // A file is loaded, loading or waiting for the picture (not stopped or idle).
    bool hasFile() const { return _pendingOpen || _loadReplyId != 0 || !_idle; }
    const MediaEngineState& state() const { return _state; }
    bool playing() const { return _state.playing; }
    double position() const { return _state.position; }
    double duration() const { return _state.duration; }
    bool buffering() const { return _state.buffering; }
    int width() const { return _state.width; }
    int height() const { return _state.height; }
    QString errorText() const { return _state.errorText; }
    const QList<MediaChapter>& chapters() const { return _state.chapters; }

    // Opens a file path or URL, replacing the current one. With play off the file
    // loads paused and nothing starts until play(). Clears the error text, the
    // track lists, the length and the position until the new file's are known.
    Q_INVOKABLE void open(const QString& source, bool play = true);
    // At the end of a file (its last frame stays, paused) play starts it again from
    // the beginning.
    Q_INVOKABLE void play();
    Q_INVOKABLE void playOrPause();
    Q_INVOKABLE void stop();
    // Absolute position in seconds; callers pass no negative position.
    Q_INVOKABLE void seek(double seconds);
    Q_INVOKABLE void setRate(double speed);
    // Percent, clamped to 0..200 (above 100 needs the default "volume-max").
    Q_INVOKABLE void setVolume(double percent);
    // A listed track id, "auto" or "no". False when mpv refuses it.
    bool setAudioTrack(const QString& trackId);
    bool setSubtitleTrack(const QString& trackId);
    // The current video frame (without subtitles) as JPEG bytes at the video's own
    // size; empty when there is no frame.
    QByteArray screenshot();
    // Writes the current video frame (without subtitles), at the video's own size,
    // to `path` in the format its extension names. True once the file is written.
    QCoro::Task<bool> saveFrame(QString path);
    // Stops playback and lets go of the core. Idempotent; afterwards every
    // operation is a no-op and no signal is emitted. The destructor calls it.
    void dispose();

    // Sets an mpv property from text. False when mpv refuses it.
    bool setMpvProperty(const QString& name, const QString& value);
    // An mpv property as text; empty when mpv has no value for it.
    QString mpvProperty(const QString& name) const;
    // Runs an mpv command without blocking the interface thread (commands such as
    // "audio-add" open network streams). True when mpv ran it successfully.
    QCoro::Task<bool> command(QStringList args);

    // The shared core for the video item, or null when the engine never started or
    // was disposed.
    std::shared_ptr<MpvCore> core() const { return _core; }
    // The id of the library video whose media is in this player: set when a load of
    // it begins, cleared when a load fails, so that a player view made later adopts
    // the playing video instead of opening it again. Empty when unknown.
    const QString& loadedVideoId() const { return _loadedVideoId; }
    void setLoadedVideoId(const QString& id) { _loadedVideoId = id; }
    // How long a held open waits for the render context (5 seconds by default).
    void setRenderContextGrace(int milliseconds) { _graceTimer.setInterval(milliseconds); }

signals:
    void playingChanged(bool playing);
    void positionChanged(double seconds);
    void durationChanged(double seconds);
    void bufferingChanged(bool buffering);
    void tracksChanged();       // audioTracks or subtitleTracks
    void activeTracksChanged(); // activeAudioTrack or activeSubtitleTrack
    void videoSizeChanged();    // width or height
    void chaptersChanged();
    void errorTextChanged(const QString& text);
    // The current file played to its end; it stays loaded, paused on its last frame.
    void completed();
    // No sound output could be opened: videos play on without sound. Emitted once,
    // the first time.
    void soundOutputFailed();

private:
    struct PendingOpen {
        QString source;
        bool play = true;
    };
    enum Change : unsigned {
        PlayingChange = 1u << 0,
        PositionChange = 1u << 1,
        DurationChange = 1u << 2,
        BufferingChange = 1u << 3,
        TracksChange = 1u << 4,
        ActiveTracksChange = 1u << 5,
        SizeChange = 1u << 6,
        ErrorChange = 1u << 7,
        CompletedChange = 1u << 8,
        SoundOutputChange = 1u << 9,
        ChaptersChange = 1u << 10,
    };

    static void onWakeup(void* context);
    void configure(const Options& options);
    void drainEvents();
    void handleEvent(const mpv_event& event);
    void handlePropertyChange(quint64 id, const mpv_node* value);
    void emitChanges();
    void loadPendingOpen();
    void dropPendingOpen();
    void setErrorText(const QString& text);
    void updatePlaying();
    void emitPosition();
    bool setPropertyValue(const char* name, double value);
    // Queues the command without waiting for the core; true when it was queued.
    bool runCommand(const QStringList& args);

    std::shared_ptr<MpvCore> _core;
    MediaEngineState _state;
    QString _startError; // why the core could not be created
    unsigned _changes = 0;
    bool _paused = false;
    bool _idle = true;
    bool _soundOutputTold = false;
    bool _atEnd = false; // the file played to its end and shows its last frame
    std::optional<PendingOpen> _pendingOpen;
    bool _needsRenderContext = false; // the video output is the render API
    QTimer _graceTimer;
    qint64 _entryId = 0;             // playlist entry of the current open; 0 while unknown
    quint64 _loadReplyId = 0;        // the current open's request while mpv has not answered it
    QString _loadingSource;          // what the current open asked for
    QStringList _errorLog;           // mpv error lines since the current open began
    std::optional<QString> _failure; // mpv's reason when the current file failed
    // time-pos arrives every frame; positionChanged is limited to about 11 a second.
    QElapsedTimer _positionClock;
    QTimer _positionTimer;
    double _emittedPosition = -1;
    quint64 _lastCommandId = 0;
    QHash<quint64, std::shared_ptr<QPromise<bool>>> _runningCommands;
    QString _loadedVideoId;
};
