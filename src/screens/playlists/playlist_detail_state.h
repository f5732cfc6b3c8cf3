#pragma once

#include "database/db_models.h"
#include "models/video_item.h"
#include "playlist_list_model.h"
#include "playlist_video_list_model.h"
#include "services/online/ytdlp_service.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <chrono>
#include <optional>

class PlaylistPlayback;

// The opened playlist: its videos in order, playing from one of them, removing,
// moving to another playlist of the same kind, and reordering. Each change is
// stored first, then the list is read again, the active queue follows
// (PlaylistPlayback::playlistEdited) and `changed` lets the screen reload.
// Opening a YouTube playlist warms the resolver for its first videos.
class PlaylistDetailState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PlaylistPlayback* playlists READ playlists WRITE setPlaylists NOTIFY playlistsChanged)
    Q_PROPERTY(YtDlpService* resolver READ resolver WRITE setResolver NOTIFY resolverChanged)
    // Playlist ids go to QML as numbers: its tools have no 64-bit integer type.
    Q_PROPERTY(double playlistId READ playlistId WRITE setPlaylistId NOTIFY playlistIdChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(PlaylistVideoListModel* videos READ videos CONSTANT)
    // The playlists the video last offered for a move may go to.
    Q_PROPERTY(PlaylistListModel* moveTargets READ moveTargets CONSTANT)

public:
    static constexpr int kPrewarmCount = 4;
    // The prefetches start this long after the list has loaded, so that the tool's
    // start does not compete with the list's first frame.
    static constexpr std::chrono::milliseconds kPrewarmDelay{500};

    explicit PlaylistDetailState(QObject* parent = nullptr);

    PlaylistPlayback* playlists() const { return _playlists; }
    void setPlaylists(PlaylistPlayback* playlists);
    YtDlpService* resolver() const { return _resolver; }
    void setResolver(YtDlpService* resolver);
    qint64 playlistId() const { return _playlistId; }
    void setPlaylistId(qint64 id);
    bool loading() const { return _loading; }
    QString title() const { return _playlist ? _playlist->title : QString(); }
    PlaylistVideoListModel* videos() const { return _videos; }
    PlaylistListModel* moveTargets() const { return _moveTargets; }

    QCoro::Task<> load();
    QCoro::Task<> remove(int index);
    // Offers the other playlists of the same kind (moveTargets, then
    // moveTargetsOffered), or says there is none.
    QCoro::Task<> offerMove(int index);
    QCoro::Task<> moveTo(int index, qint64 targetPlaylistId);
    QCoro::Task<> reorder(int from, int to);

    // Plays the playlist from the video at `index`.
    Q_INVOKABLE void play(int index);
    // The video at `index` as the queue would hold it (for its menu), or an item without an id.
    Q_INVOKABLE VideoItem videoAt(int index) const;
    Q_INVOKABLE void removeAt(int index);
    Q_INVOKABLE void requestMove(int index);
    Q_INVOKABLE void moveToPlaylist(int index, qint64 targetPlaylistId);
    // Drag and drop: the row at `from` lands at `to` at once; the store follows.
    Q_INVOKABLE void moveRow(int from, int to);

signals:
    void playlistsChanged();
    void resolverChanged();
    void playlistIdChanged();
    void loadingChanged();
    void titleChanged();
    // The playlist's videos changed in the store.
    void changed();
    // moveTargets holds where the video at `index` may move to.
    void moveTargetsOffered(int index);
    void showAppSnackBar(const QString& text);

private:
    void _loadWhenReady();
    void _prewarmFirstVideos();
    // After a stored change: read again, let the queue follow, tell the screen.
    QCoro::Task<> _afterChange();
    std::optional<PlaylistVideoRow> _rowAt(int index) const;

    QPointer<PlaylistPlayback> _playlists;
    YtDlpService* _resolver = nullptr;
    qint64 _playlistId = -1;
    bool _loading = true;
    std::optional<PlaylistRow> _playlist;
    PlaylistVideoListModel* _videos;
    PlaylistListModel* _moveTargets;
};
