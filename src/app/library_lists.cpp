/*
 * Fills four list models from the library store. Coroutines do the loading, and each takes a
 * QPointer to this object before its first wait and checks it before touching members afterwards.
 * The store's revision signals reload favorites and watch later; the other two lists change when a
 * caller asks. Callers that cannot wait pass the task to corvanel::detach with a text for
 * failures.
 */
#include "app/library_lists.h"

#include "database/library_store.h"
#include "support/async.h"

#include <QPointer>

LibraryLists::LibraryLists(LibraryStore& store, QObject* parent)
    : QObject(parent)
    , _store(store)
    , _favorites(new VideoListModel(this))
    , _watchLater(new VideoListModel(this))
    , _recentlyPlayed(new VideoListModel(this))
    , _continueWatching(new VideoListModel(this)) {
    // The handles are kept for stopFollowingStore() and followsStore().
    _favoritesListener =
        connect(&_store, &LibraryStore::favoritesRevisionChanged, this, &LibraryLists::_onFavoritesRevision);
    _watchLaterListener = connect(&_store, &LibraryStore::watchLaterRevisionChanged, this,
                                  &LibraryLists::_onWatchLaterRevision);
}

QCoro::Task<> LibraryLists::loadPersistedState() {
    QPointer<LibraryLists> self(this);
    // A local reference, because this object may be gone after any of the waits, and reading
    // _store would then touch freed memory.
    LibraryStore& store = _store;
    QList<VideoItem> favorites = co_await store.loadFavorites();
    QList<VideoItem> recentlyPlayed = co_await store.loadRecentlyPlayed();
    QList<VideoItem> watchLater = co_await store.loadWatchLater();
    QList<VideoItem> continueWatching = co_await store.loadContinueWatching();
    // Checked once after the last load: the lists stay untouched until all four results are in,
    // and an exception on the way leaves the old contents.
    if (!self)
        co_return;
    _favorites->setItems(std::move(favorites));
    _recentlyPlayed->setItems(std::move(recentlyPlayed));
    _watchLater->setItems(std::move(watchLater));
    _continueWatching->setItems(std::move(continueWatching));
}

void LibraryLists::refreshAll() {
    corvanel::detach(_refreshAll(), "[VideoPlayerApp] Refresh failed:");
}

QCoro::Task<> LibraryLists::_refreshAll() {
    QPointer<LibraryLists> self(this);
    co_await loadPersistedState();
    if (self)
        emit showAppSnackBar(QStringLiteral("Refreshed"));
}

void LibraryLists::refreshContinueWatching() {
    corvanel::detach(_reloadList(_store.loadContinueWatching(), _continueWatching),
                     "[VideoPlayerApp] Loading continue watching failed:");
}

void LibraryLists::_onFavoritesRevision() {
    corvanel::detach(_reloadList(_store.loadFavorites(), _favorites),
                     "[VideoPlayerApp] Loading favorites failed:");
}

void LibraryLists::_onWatchLaterRevision() {
    corvanel::detach(_reloadList(_store.loadWatchLater(), _watchLater),
                     "[VideoPlayerApp] Loading watch later failed:");
}

// Shared by the single-list reloads. The list is a child of this object, so the check on self
// covers the pointer to it as well.
QCoro::Task<> LibraryLists::_reloadList(QCoro::Task<QList<VideoItem>> load, VideoListModel* list) {
    QPointer<LibraryLists> self(this);
    QList<VideoItem> items = co_await std::move(load);
    if (self)
        list->setItems(std::move(items));
}

void LibraryLists::clearHistory() {
    // The screen's list is emptied without waiting for the store to finish.
    _recentlyPlayed->setItems({});
    corvanel::detach(_store.clearHistory(), "[VideoPlayerApp] Clearing history failed:");
}

void LibraryLists::stopFollowingStore() {
    // Disconnecting makes the handles false, so followsStore() reports false from here on.
    disconnect(_favoritesListener);
    disconnect(_watchLaterListener);
}

void LibraryLists::clear() {
    for (VideoListModel* list : {_continueWatching, _recentlyPlayed, _favorites, _watchLater})
        list->setItems({});
}
