#pragma once

#include "app/video_list_model.h"

#include <QCoroTask>
#include <QObject>

class LibraryStore;

// The four library lists the screens show: favorites, watch later, recently
// played and continue watching. Loads replace a list whole; favorites and watch
// later follow the store's change counters on their own. A load that arrives
// after this object has gone is dropped.
class LibraryLists : public QObject {
    Q_OBJECT

public:
    explicit LibraryLists(LibraryStore& store, QObject* parent = nullptr);

    VideoListModel* favorites() const { return _favorites; }
    VideoListModel* watchLater() const { return _watchLater; }
    VideoListModel* recentlyPlayed() const { return _recentlyPlayed; }
    VideoListModel* continueWatching() const { return _continueWatching; }

    // Reloads the four lists, one load after another, and replaces them together.
    QCoro::Task<> loadPersistedState();
    // Reloads the four lists, then says "Refreshed".
    void refreshAll();
    // Reloads continue watching alone.
    void refreshContinueWatching();
    // Empties the history at once and in the library.
    void clearHistory();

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

    LibraryStore& _store;
    VideoListModel* _favorites;
    VideoListModel* _watchLater;
    VideoListModel* _recentlyPlayed;
    VideoListModel* _continueWatching;
    QMetaObject::Connection _favoritesListener;
    QMetaObject::Connection _watchLaterListener;
};
