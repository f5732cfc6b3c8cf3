#pragma once

#include "app/video_list_model.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

class LibraryStore;
class RealLocalVideoScanService;

// The four library lists the screens show: favorites, watch later, recently
// played and continue watching. Loads replace a list whole; favorites and watch
// later follow the store's change counters on their own. A load that arrives
// after this object has gone is dropped. Edits (adding, removing, a play, saved
// progress, better details) change the lists at once and are stored without
// waiting.
//
// A video first played from the command line or a playlist is stored without its
// size, duration or resolution. Continue-watching items of local files take what
// the scan holds of their file for what they lack, on each load and whenever a
// scan ends or its probes learn more, and the library keeps what they took.
class LibraryLists : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the application root")
    Q_PROPERTY(VideoListModel* favorites READ favorites CONSTANT)
    Q_PROPERTY(VideoListModel* watchLater READ watchLater CONSTANT)
    Q_PROPERTY(VideoListModel* recentlyPlayed READ recentlyPlayed CONSTANT)
    Q_PROPERTY(VideoListModel* continueWatching READ continueWatching CONSTANT)

public:
    explicit LibraryLists(LibraryStore& store, QObject* parent = nullptr);

    VideoListModel* favorites() const { return _favorites; }
    VideoListModel* watchLater() const { return _watchLater; }
    VideoListModel* recentlyPlayed() const { return _recentlyPlayed; }
    VideoListModel* continueWatching() const { return _continueWatching; }

    // Reloads the four lists, one load after another, and replaces them together.
    QCoro::Task<> loadPersistedState();
    // Reloads the four lists, then says "Refreshed".
    Q_INVOKABLE void refreshAll();
    // Reloads continue watching alone.
    void refreshContinueWatching();
    // Empties the history at once and in the library.
    Q_INVOKABLE void clearHistory();

    bool isFavorite(const VideoItem& item) const;
    bool isWatchLater(const VideoItem& item) const;
    void addToFavorites(const VideoItem& item);
    void removeFromFavorites(const VideoItem& item);
    void toggleFavorite(const VideoItem& item);
    void addToWatchLater(const VideoItem& item);
    void removeFromWatchLater(const VideoItem& item);
    void toggleWatchLater(const VideoItem& item);
    // A play of `item`: the history holds it once, at the top, with no progress.
    void recordPlay(const VideoItem& item);
    // A saved position of `item`, shown where it is listed without a reload.
    void showProgress(const VideoItem& item, double progress, bool completed);
    // Better details of an item (the title of a pasted link): replaced wherever it
    // is listed, and stored with the lists that hold it.
    void replaceVideo(const VideoItem& item);
    // The scan that fills in continue-watching items (none: they stay as stored).
    void setScan(RealLocalVideoScanService* scan);

    bool followsStore() const { return bool(_favoritesListener) || bool(_watchLaterListener); }
    void stopFollowingStore();
    // Empties the four lists (the root's removal).
    void clear();

signals:
    void showAppSnackBar(const QString& text);

private:
    QCoro::Task<> _refreshAll();
    void _onFavoritesRevision();
    void _onWatchLaterRevision();
    QCoro::Task<> _reloadList(QCoro::Task<QList<VideoItem>> load, VideoListModel* list);
    // Fills in what a continue-watching item lacks from the scan's entry of its
    // file and stores what was new to the library; true when the item changed.
    bool _fillFromScan(VideoItem& item);
    QList<VideoItem> _withScanDetails(QList<VideoItem> items);
    void _fillContinueWatchingFromScan();

    LibraryStore& _store;
    VideoListModel* _favorites;
    VideoListModel* _watchLater;
    VideoListModel* _recentlyPlayed;
    VideoListModel* _continueWatching;
    QPointer<RealLocalVideoScanService> _scan;
    QMetaObject::Connection _favoritesListener;
    QMetaObject::Connection _watchLaterListener;
};
