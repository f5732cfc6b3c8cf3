#pragma once

#include "app/video_list_model.h"
#include "database/db_models.h"
#include "models/video_item.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QSet>
#include <optional>

class DatabaseService;
class PlaybackOrchestrator;
class ThumbnailService;

// Turns a playlist into the play queue: a stored one, or a pasted link imported
// on the way (a link naming a video inside a playlist plays the video at once and
// fills the queue as the import streams in). Keeps what the player's playlist
// sidebar shows: the active playlist's title, the queue, whether it is still
// arriving and whether it can be refreshed from the web.
//
// Only the latest request fills the queue: an import still streaming when the
// user plays something else stops touching the queue.
//
// A local file in the sidebar's queue that its playlist stores without a
// thumbnail shows the one the thumbnail service holds (or makes) for it.
class PlaylistPlayback : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by the application root")
    Q_PROPERTY(bool hasActivePlaylist READ hasActivePlaylist NOTIFY hasActivePlaylistChanged)
    Q_PROPERTY(qint64 activePlaylistId READ activePlaylistId NOTIFY activePlaylistIdChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(bool refreshable READ refreshable NOTIFY refreshableChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // The play queue while a playlist fills it (empty otherwise).
    Q_PROPERTY(VideoListModel* queue READ queue CONSTANT)

public:
    static QString loadingPlaylistTitle() {
        return QCoreApplication::translate("PlaylistPlayback", "Loading playlist…");
    }

    PlaylistPlayback(PlaybackOrchestrator& playback, DatabaseService& database, QObject* parent = nullptr);

    const std::optional<PlaylistRow>& activePlaylist() const { return _activePlaylist; }
    bool hasActivePlaylist() const { return _activePlaylist.has_value(); }
    qint64 activePlaylistId() const { return _activePlaylist ? _activePlaylist->id.value_or(-1) : -1; }
    QString title() const { return _activePlaylist ? _activePlaylist->title : QString(); }
    bool refreshable() const { return _activePlaylist && !_activePlaylist->isLocal(); }
    bool loading() const { return _playlistLoading; }
    VideoListModel* queue() const { return _queueModel; }
    // The library database the playlists live in.
    DatabaseService& database() const { return _database; }
    // Where the sidebar's local files find their thumbnails (none: as stored).
    void setThumbnailService(ThumbnailService* thumbnails);

    // A queue item for a playlist row: a local file when the key is a path, else
    // the YouTube watch page of the video id.
    static VideoItem playlistVideoToItem(const PlaylistVideoRow& row);

    // Plays the playlist from `startIndex` (clamped into the list); nothing for an
    // empty playlist.
    void playStoredPlaylist(const PlaylistWithVideos& playlist, int startIndex = 0);
    // The same for a stored playlist by its id.
    Q_INVOKABLE void playStoredPlaylist(qint64 playlistId, int startIndex);
    // A pasted playlist link, or a video link with its playlist.
    Q_INVOKABLE void importAndPlayPlaylist(const QString& link);
    // Imports the active online playlist again; the queue follows, the video plays on.
    Q_INVOKABLE void refreshActivePlaylist();

    // The queue no longer comes from a playlist.
    void clear();
    // A playlist's videos were edited (removed, moved, reordered): when it is the
    // active one the queue follows, keeping the current video's place.
    void playlistEdited(const PlaylistWithVideos& playlist);
    // A playlist was deleted: when it is the active one it stops being active.
    void playlistDeleted(qint64 playlistId);

signals:
    void hasActivePlaylistChanged();
    void activePlaylistIdChanged();
    void titleChanged();
    void refreshableChanged();
    void loadingChanged();
    void showAppSnackBar(const QString& text);

private:
    struct Announced {
        bool hasActivePlaylist = false;
        qint64 activePlaylistId = -1;
        QString title;
        bool refreshable = false;
        bool loading = false;
    };

    static QList<VideoItem> _itemsOf(const QList<PlaylistVideoRow>& rows);
    // Emits the change signal of every property whose value changed (one redraw).
    void _announce();
    void _syncQueue();
    // Asks for the thumbnails of the queue's local files that have none yet.
    void _askForThumbnails();
    QCoro::Task<> _fetchThumbnail(QString videoPath);
    void _setActive(std::optional<PlaylistRow> playlist);
    QCoro::Task<> _playStored(qint64 playlistId, int startIndex);
    QCoro::Task<> _importAndPlay(QString link, quint64 request);
    QCoro::Task<> _attachPlaylistInBackground(QString link, QString videoId, quint64 request);
    QCoro::Task<> _refresh(quint64 request);

    PlaybackOrchestrator& _playback;
    DatabaseService& _database;
    VideoListModel* _queueModel;
    QPointer<ThumbnailService> _thumbnails;
    // Thumbnails found for local files (by path), and the paths already asked for.
    QHash<QString, QString> _thumbnailOf;
    QSet<QString> _askedForThumbnail;
    std::optional<PlaylistRow> _activePlaylist;
    bool _playlistLoading = false;
    // Counts the requests that set the queue; an older one gives way.
    quint64 _request = 0;
    Announced _announced;
};
