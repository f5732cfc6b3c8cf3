#pragma once

#include "app/auto_next_countdown.h"
#include "app/playback/playback_session.h"
#include "app/playback/player_timing.h"
#include "app/queue_order.h"
#include "database/db_models.h"
#include "models/video_item.h"
#include "player/media_engine.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

class AppNavigation;
class AppSettings;
class LibraryLists;
class LibraryStore;
class YtDlpService;

// Waits of playback that tests may shorten.
struct PlaybackTiming {
    // The waits of the load.
    PlayerTiming player{};
    // The time between two continue-watching saves must exceed this many whole seconds.
    int progressSaveGapSeconds = 2;
};

// Playback of the application root: the one media engine (made on the first
// play and kept for the process), the current video with its resume position and
// stored preferences for the player screen, the play queue, the five-second
// auto-next countdown and the continue-watching saves, which the library lists
// show as they are made. Every video is loaded by the one PlaybackSession,
// whichever view shows it. A play shows the player section unless a
// picture-in-picture view is up; leaving the player section stops the countdown.
//
// A newer play request always wins: a request still waiting for the library or
// the resolver when a newer one starts is dropped, so no stale video is shown
// and no background load touches the player after it.
class PlaybackOrchestrator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by the application root")
    Q_PROPERTY(MediaEngine* player READ player NOTIFY playerChanged)
    // Made with the player, and kept as long.
    Q_PROPERTY(PlaybackSession* session READ session NOTIFY sessionChanged)
    Q_PROPERTY(bool hasCurrentVideo READ hasCurrentVideo NOTIFY hasCurrentVideoChanged)
    Q_PROPERTY(QString currentVideoId READ currentVideoId NOTIFY currentVideoIdChanged)
    // The current video; one without an id when there is none.
    Q_PROPERTY(VideoItem currentVideo READ currentVideoValue NOTIFY currentVideoChanged)
    // The current video's title, for the picture-in-picture views.
    Q_PROPERTY(QString currentTitle READ currentTitle NOTIFY currentTitleChanged)
    Q_PROPERTY(int resumeSeconds READ resumeSeconds NOTIFY resumeSecondsChanged)
    Q_PROPERTY(bool isCurrentFavorite READ isCurrentFavorite NOTIFY isCurrentFavoriteChanged)
    Q_PROPERTY(bool isCurrentWatchLater READ isCurrentWatchLater NOTIFY isCurrentWatchLaterChanged)
    Q_PROPERTY(int queueIndex READ queueIndex NOTIFY queueIndexChanged)
    Q_PROPERTY(bool hasNext READ hasNext NOTIFY hasNextChanged)
    Q_PROPERTY(bool hasPrevious READ hasPrevious NOTIFY hasPreviousChanged)
    Q_PROPERTY(double liveProgress READ liveProgress NOTIFY liveProgressChanged)
    // The current video while it has a position, else empty: once it has ended, the
    // lists show its stored (completed) entry rather than a live 0 %.
    Q_PROPERTY(QString progressingVideoId READ progressingVideoId NOTIFY progressingVideoIdChanged)
    Q_PROPERTY(int autoNextCountdown READ autoNextCountdown NOTIFY autoNextCountdownChanged)
    // The auto-next card shows while the countdown runs in the full player.
    Q_PROPERTY(bool autoNextCardShown READ autoNextCardShown NOTIFY autoNextCardShownChanged)
    Q_PROPERTY(QString nextTitle READ nextTitle NOTIFY nextTitleChanged)
    // What follows the end of a video: the next one (Off), the same one again
    // (One), or the next one with the queue starting over after its last (All).
    Q_PROPERTY(LoopMode loopMode READ loopMode WRITE setLoopMode NOTIFY loopModeChanged)
    // The queue plays in a shuffled order, from the video playing when it began.
    Q_PROPERTY(bool shuffle READ shuffle WRITE setShuffle NOTIFY shuffleChanged)

public:
    enum class LoopMode { Off, One, All };
    Q_ENUM(LoopMode)

    // Told once when the engine finds no sound output to play through.
    static QString noSoundOutputText() {
        return QCoreApplication::translate("PlaybackOrchestrator",
                                           "No sound output could be opened — videos play without sound.");
    }

    struct Services {
        LibraryStore& store;
        YtDlpService& resolver;
        // Where a play shows and what leaving the player means.
        AppNavigation& navigation;
        // Where plays, progress and better details are shown.
        LibraryLists& lists;
        // The record in use, and where the player's own changes go.
        AppSettings& settings;
        // Applied over the engine's defaults when the player is made.
        MediaEngine::Options engineOptions{};
    };

    // Without a ticker the auto-next countdown ticks with a timer.
    explicit PlaybackOrchestrator(Services services, PlaybackTiming timing = {},
                                  std::unique_ptr<Ticker> countdownTicker = nullptr,
                                  QObject* parent = nullptr);
    ~PlaybackOrchestrator() override;

    MediaEngine* player() const { return _player.get(); }
    // The library lists a play, its progress and the player's buttons change.
    LibraryLists& lists() const { return _lists; }
    PlaybackSession* session() const { return _session.get(); }
    bool hasCurrentVideo() const { return _currentVideo.has_value(); }
    QString currentVideoId() const { return _currentVideo ? _currentVideo->id : QString(); }
    const std::optional<VideoItem>& currentVideo() const { return _currentVideo; }
    QString currentTitle() const { return _currentVideo ? _currentVideo->title : QString(); }
    int resumeSeconds() const { return _resumeSeconds; }
    const std::optional<PlaybackPrefsRow>& currentPrefs() const { return _currentPrefs; }
    bool isCurrentFavorite() const;
    bool isCurrentWatchLater() const;
    const QList<VideoItem>& queue() const { return _queue; }
    int queueIndex() const { return _queueIndex; }
    bool hasNext() const { return nextIndex().has_value(); }
    bool hasPrevious() const { return previousIndex().has_value(); }
    // Position over length of the player's video, 0..1; 0 while the length is under 1 ms.
    double liveProgress() const;
    QString progressingVideoId() const { return liveProgress() > 0 ? currentVideoId() : QString(); }
    int autoNextCountdown() const { return _countdown.secondsLeft(); }
    bool autoNextCardShown() const;
    QString nextTitle() const;
    LoopMode loopMode() const { return _loopMode; }
    void setLoopMode(LoopMode mode);
    // Off, One, All, Off again.
    void cycleLoopMode();
    bool shuffle() const { return _shuffle; }
    void setShuffle(bool on);

    // Starting videos.
    // Makes `list` the queue and plays `item`; an item not in the list plays alone.
    void playFromQueue(const QList<VideoItem>& list, const VideoItem& item, bool startOver = false);
    void playSingle(const VideoItem& item);
    // From the home screen: within continue watching when the item is there, else alone.
    void playFromHome(const VideoItem& item);
    void playContinue(const VideoItem& item, bool startOver);
    // The videos named on the command line (`arguments` as the process got them,
    // the program first), as one queue from the first. Refused links are told and
    // skipped.
    void playArguments(const QStringList& arguments);
    // Makes `queue` the queue and plays its item at `index` (within range); unlike
    // playFromQueue the playlist that filled the queue stays active.
    void playQueue(QList<VideoItem> queue, int index);
    // Replaces the queue and its index (within range) without touching what plays.
    void replaceQueue(QList<VideoItem> queue, int index);
    // The current video becomes `item` when it has the same id (better details).
    void replaceCurrentVideo(const VideoItem& item);
    // Set while a playlist fills the queue: its items then follow each other
    // without a countdown, and in a picture-in-picture view it starts over.
    void setQueueFromPlaylist(bool fromPlaylist) { _queueFromPlaylist = fromPlaylist; }

    // Moving through the queue. `keepView` keeps a picture-in-picture view on
    // screen instead of showing the player.
    Q_INVOKABLE void playQueueIndex(int index);
    Q_INVOKABLE void playNext(bool keepView = false);
    Q_INVOKABLE void playPrevious(bool keepView = false);
    // The auto-next card's "Play now": the next item at once.
    Q_INVOKABLE void advanceNext(bool keepView = false);
    Q_INVOKABLE void cancelAutoNext();

    // A position of the current video (the player's own, once its file plays);
    // saves continue-watching progress at most every few seconds.
    void onPlaybackProgress(int positionSeconds, int durationSeconds);
    // Saves where the current video is now, without the throttle (the program is
    // about to end); resolves once the library has stored it.
    QCoro::Task<> saveProgressNow();
    // Leaves the player, stops playback and forgets the current video.
    Q_INVOKABLE void exitPlayer();
    // Forgets the current video without touching the player (leaving the player
    // section while no video plays on).
    void clearCurrentVideo();
    // The floating view's close: playback stops (the video stays current) and the
    // view goes.
    Q_INVOKABLE void closeFloatingView();

    // The current video in or out of the favorites and watch later.
    Q_INVOKABLE void toggleFavoriteCurrent();
    Q_INVOKABLE void toggleWatchLaterCurrent();
    // Better details of an item (the title of a pasted link): replaced wherever it
    // is listed and played, and stored.
    void updateVideoMetadata(const VideoItem& item);

signals:
    void playerChanged();
    void sessionChanged();
    void hasCurrentVideoChanged();
    void currentVideoIdChanged();
    void currentVideoChanged();
    void currentTitleChanged();
    void resumeSecondsChanged();
    void isCurrentFavoriteChanged();
    void isCurrentWatchLaterChanged();
    void queueIndexChanged();
    void hasNextChanged();
    void hasPreviousChanged();
    void liveProgressChanged();
    void progressingVideoIdChanged();
    void autoNextCountdownChanged();
    void autoNextCardShownChanged();
    void nextTitleChanged();
    void loopModeChanged();
    void shuffleChanged();
    // The queue's items changed (not only its index).
    void queueChanged();
    // A play made the queue of its own: no playlist fills it any more.
    void queueLeftPlaylist();
    void showAppSnackBar(const QString& text);

private:
    // What the properties showed when they were last announced.
    struct Announced {
        MediaEngine* player = nullptr;
        QString currentVideoId;
        bool hasCurrentVideo = false;
        quint64 videoRevision = 0;
        QString currentTitle;
        int resumeSeconds = 0;
        bool isCurrentFavorite = false;
        bool isCurrentWatchLater = false;
        int queueIndex = -1;
        bool hasNext = false;
        bool hasPrevious = false;
        double liveProgress = 0;
        QString progressingVideoId;
        QString nextTitle;
        bool autoNextCardShown = false;
    };
    // A position report of a video.
    struct ProgressReport {
        VideoItem video;
        int positionSeconds = 0;
        int durationSeconds = 0;
    };

    VideoItem currentVideoValue() const { return _currentVideo.value_or(VideoItem{}); }
    // Emits the change signal of every property whose value changed (one redraw).
    void _announce();
    void _setCurrentVideo(std::optional<VideoItem> video);

    // The queue's neighbours in play order, the ends wrapping while the whole queue loops.
    std::optional<int> nextIndex() const;
    std::optional<int> previousIndex() const;
    // A new play order for the queue as it is now; its failures so far are forgotten.
    void _reorder();
    void _ensurePlayer();
    void _playVideo(const VideoItem& item, bool keepView = false, bool startOver = false);
    QCoro::Task<> _startVideo(VideoItem item, bool keepView, bool startOver, quint64 request);
    // A load that failed in a picture-in-picture view goes on to the next item.
    void _onSessionState();
    void _prefetchNeighbors();
    void _onPlaybackCompleted();
    void _startAutoNextCountdown();
    void _followLoadedFile();
    void _saveProgress(const ProgressReport& report);
    QCoro::Task<> _storeProgress(ProgressReport report);
    // Saves the last report when the throttle held it back.
    void _flushHeldProgress();
    void _recordCompletion();
    void _onPlayerLeft(bool toFloatingView);

    LibraryStore& _store;
    YtDlpService& _resolver;
    AppNavigation& _navigation;
    LibraryLists& _lists;
    AppSettings& _settings;
    MediaEngine::Options _engineOptions;
    PlaybackTiming _timing;

    std::unique_ptr<MediaEngine> _player;
    std::unique_ptr<PlaybackSession> _session;
    std::optional<VideoItem> _currentVideo;
    quint64 _videoRevision = 0;
    int _resumeSeconds = 0;
    std::optional<PlaybackPrefsRow> _currentPrefs;
    QList<VideoItem> _queue;
    int _queueIndex = -1;
    QueueOrder _order;
    LoopMode _loopMode = LoopMode::Off;
    bool _shuffle = false;
    bool _queueFromPlaylist = false;
    qint64 _positionMs = 0;
    qint64 _durationMs = 0;
    AutoNextCountdown _countdown;
    bool _advancing = false;
    // Loads that failed in a picture-in-picture view since a video last played.
    int _failuresInARow = 0;
    // Counts play requests; a request that is no longer the latest gives way.
    quint64 _playRequest = 0;
    // Set once the loaded file plays; cleared while no file's length is known.
    bool _positionsAreProgress = false;
    QDateTime _lastProgressSave;
    std::optional<ProgressReport> _lastReport;
    bool _lastReportSaved = true;
    Announced _announced;
};
