/*
 * Keeps four list models in step with the library store. An edit copies a model's items, changes
 * the copy, sets it back and then starts the store call without waiting for it. Loads are
 * coroutines that check a QPointer to this object after their last wait, before they touch its
 * models. Loaded continue-watching items pass through a scan lookup before they are shown, and the
 * scan's signals repeat that lookup for items already listed.
 */
#include "app/library_lists.h"

#include "app/log_categories.h"
#include "database/library_store.h"
#include "models/formatting.h"
#include "services/scan/real_scan_service.h"
#include "support/async.h"
#include "support/clock.h"

#include <QFileInfo>
#include <algorithm>

namespace {
// Entries asked for per search call; a larger result is read in further pages, so this bounds one
// call and not the lookup.
constexpr int kLookupPage = 100;

// The scan's entry for the file at `path`, found among the entries of its name.
std::optional<LocalVideoEntry> scannedEntry(const RealLocalVideoScanService& scan, const QString& path) {
    // The search goes by file name, so files of the same name in other folders match too; the
    // comparison of full paths below picks the right one. A path ending in a slash has no file
    // name and finds nothing.
    const QString name = QFileInfo(path).fileName();
    if (name.isEmpty())
        return std::nullopt;
    // Runs until the path is found or a page reports no more. An entry that is match 150 turns up
    // in the second call, at offset 100.
    for (int offset = 0;; offset += kLookupPage) {
        const PagedResult page = scan.searchVideos(name, std::nullopt, kLookupPage, offset);
        for (const LocalVideoEntry& entry : page.items) {
            if (entry.path == path)
                return entry;
        }
        if (!page.hasMore)
            return std::nullopt;
    }
}

bool holds(const VideoListModel* list, const VideoItem& item) {
    return list->items().contains(item);
}

// Works on its own copy of the list, so the model changes only when the caller sets the result.
// Duplicates of the item go as well, and a list without it comes back unchanged.
QList<VideoItem> withoutItem(QList<VideoItem> list, const VideoItem& item) {
    list.removeAll(item);
    return list;
}

QList<VideoItem> withFirst(QList<VideoItem> list, const VideoItem& item) {
    list.prepend(item);
    return list;
}

// Replaces the list's first element with the item's id; false when it holds none.
bool replaceIn(VideoListModel* list, const VideoItem& item) {
    QList<VideoItem> items = list->items();
    const auto found = std::find(items.begin(), items.end(), item);
    if (found == items.end())
        return false;
    *found = item;
    list->setItems(std::move(items));
    return true;
}

// One missing detail out of the four is enough. The test for a path is also what lets
// _fillFromScan() dereference item.path.
bool lacksDetails(const VideoItem& item) {
    return item.sourceType == VideoSourceType::local && item.path &&
           (!item.fileSizeBytes || !item.durationSeconds || !item.resolution || !item.lastModified);
}

// What filling an item from the scan changed.
struct Filled {
    bool shown = false;  // anything the item lacked
    bool stored = false; // something the library does not keep yet (it keeps no modification time)
};

// Only gaps are filled: a value the item already has is kept even where the scan's differs. An
// item that lacked just its modification time comes back with shown true and stored false, so it
// is redrawn but not saved.
Filled fillFrom(VideoItem& item, const LocalVideoEntry& entry) {
    Filled filled;
    // A size of 0 in the scan's entry does not count as known, so the item stays without one and
    // is looked up again next time.
    if (!item.fileSizeBytes && entry.sizeBytes > 0) {
        item.fileSizeBytes = entry.sizeBytes;
        filled.stored = true;
    }
    if (!item.durationSeconds && entry.durationSeconds) {
        item.durationSeconds = entry.durationSeconds;
        // The clock text is derived from the seconds and has to be set with them, or the two would
        // disagree.
        item.duration = Formatting::formatClock(*entry.durationSeconds);
        filled.stored = true;
    }
    if (!item.resolution && entry.resolution) {
        item.resolution = entry.resolution;
        filled.stored = true;
    }
    // Must come after the three stored details and before the modification time, which counts as
    // shown only.
    filled.shown = filled.stored;
    if (!item.lastModified && entry.modified.isValid()) {
        item.lastModified = entry.modified;
        filled.shown = true;
    }
    return filled;
}
} // namespace

// The models are children of this object and live exactly as long as it does. The two connections
// are kept so that stopFollowingStore() can cut them one by one.
LibraryLists::LibraryLists(LibraryStore& store, QObject* parent)
    : QObject(parent)
    , _store(store)
    , _favorites(new VideoListModel(this))
    , _watchLater(new VideoListModel(this))
    , _recentlyPlayed(new VideoListModel(this))
    , _continueWatching(new VideoListModel(this)) {
    _favoritesListener =
        connect(&_store, &LibraryStore::favoritesRevisionChanged, this, &LibraryLists::_onFavoritesRevision);
    _watchLaterListener = connect(&_store, &LibraryStore::watchLaterRevisionChanged, this,
                                  &LibraryLists::_onWatchLaterRevision);
}

QCoro::Task<> LibraryLists::loadPersistedState() {
    QPointer<LibraryLists> self(this);
    // Taken before the first wait: this object may be gone when a load resumes, and reading _store
    // through it would then be invalid. The store itself has to outlive the loads.
    LibraryStore& store = _store;
    QList<VideoItem> favorites = co_await store.loadFavorites();
    QList<VideoItem> recentlyPlayed = co_await store.loadRecentlyPlayed();
    QList<VideoItem> watchLater = co_await store.loadWatchLater();
    QList<VideoItem> continueWatching = co_await store.loadContinueWatching();
    // One check after the last load is enough, since nothing between the loads touches a member.
    // No wait follows, so the four lists are replaced in one go.
    if (!self)
        co_return;
    _favorites->setItems(std::move(favorites));
    _recentlyPlayed->setItems(std::move(recentlyPlayed));
    _watchLater->setItems(std::move(watchLater));
    _continueWatching->setItems(_withScanDetails(std::move(continueWatching)));
}

void LibraryLists::refreshAll() {
    corvanel::detach(_refreshAll(), lcApp, "[VideoPlayerApp] Refresh failed:");
}

QCoro::Task<> LibraryLists::_refreshAll() {
    QPointer<LibraryLists> self(this);
    co_await loadPersistedState();
    // The reload may have outlived this object. A load that throws leaves the coroutine before
    // this point, so no message appears then.
    if (self)
        emit showAppSnackBar(tr("Refreshed"));
}

void LibraryLists::refreshContinueWatching() {
    corvanel::detach(_reloadList(_store.loadContinueWatching(), _continueWatching), lcApp,
                     "[VideoPlayerApp] Loading continue watching failed:");
}

void LibraryLists::_onFavoritesRevision() {
    corvanel::detach(_reloadList(_store.loadFavorites(), _favorites), lcApp,
                     "[VideoPlayerApp] Loading favorites failed:");
}

void LibraryLists::_onWatchLaterRevision() {
    corvanel::detach(_reloadList(_store.loadWatchLater(), _watchLater), lcApp,
                     "[VideoPlayerApp] Loading watch later failed:");
}

// Shared by the single-list reloads. The list is a child of this object, so the check of self
// after the wait covers the list pointer too.
QCoro::Task<> LibraryLists::_reloadList(QCoro::Task<QList<VideoItem>> load, VideoListModel* list) {
    QPointer<LibraryLists> self(this);
    QList<VideoItem> items = co_await std::move(load);
    if (!self)
        co_return;
    if (list == _continueWatching)
        items = _withScanDetails(std::move(items));
    list->setItems(std::move(items));
}

// Follows one scan at a time: the former scan's signals are cut first, so it can no longer trigger
// a fill. Passing null just stops the filling. Items already listed are not looked up here but at
// the next signal or load.
void LibraryLists::setScan(RealLocalVideoScanService* scan) {
    if (_scan)
        disconnect(_scan, nullptr, this, nullptr);
    _scan = scan;
    if (!scan)
        return;
    connect(scan, &RealLocalVideoScanService::statsChanged, this, [this](const LibraryScanStats& stats) {
        // Counts reported while the scan is still running are skipped, which spares a lookup of
        // every listed item at each of them.
        if (!stats.isScanning)
            _fillContinueWatchingFromScan();
    });
    connect(scan, &RealLocalVideoScanService::videosUpdated, this,
            &LibraryLists::_fillContinueWatchingFromScan);
}

// Changes the caller's item, not the model. Without a scan, or with nothing missing, it returns
// before searching; this keeps repeated signals cheap once the items are complete.
bool LibraryLists::_fillFromScan(VideoItem& item) {
    if (!_scan || !lacksDetails(item))
        return false;
    const std::optional<LocalVideoEntry> entry = scannedEntry(*_scan, *item.path);
    if (!entry)
        return false;
    const Filled filled = fillFrom(item, *entry);
    // Saved only when a detail the library keeps was filled in; otherwise each load would write
    // the same item again for its modification time.
    if (filled.stored)
        corvanel::detach(_store.saveVideo(item), lcApp, "[VideoPlayerApp] Storing a video's details failed:");
    return filled.shown;
}

QList<VideoItem> LibraryLists::_withScanDetails(QList<VideoItem> items) {
    for (VideoItem& item : items)
        _fillFromScan(item);
    return items;
}

void LibraryLists::_fillContinueWatchingFromScan() {
    // A copy of the list, so that updating the model inside the loop cannot disturb the iteration.
    // Each item is filled as a copy too and written back by its source key only if something
    // changed.
    const QList<VideoItem> shown = _continueWatching->items();
    for (VideoItem item : shown) {
        if (_fillFromScan(item))
            _continueWatching->updateVideo(item.sourceKey(), [&](VideoItem& listed) { listed = item; });
    }
}

void LibraryLists::clearHistory() {
    _recentlyPlayed->setItems({});
    corvanel::detach(_store.clearHistory(), lcApp, "[VideoPlayerApp] Clearing history failed:");
}

// Cuts the revision signals only. A reload already under way still sets its list when it finishes.
void LibraryLists::stopFollowingStore() {
    disconnect(_favoritesListener);
    disconnect(_watchLaterListener);
}

// Empties the models alone; the store keeps its data.
void LibraryLists::clear() {
    for (VideoListModel* list : {_continueWatching, _recentlyPlayed, _favorites, _watchLater})
        list->setItems({});
}

bool LibraryLists::isFavorite(const VideoItem& item) const {
    return holds(_favorites, item);
}

bool LibraryLists::isWatchLater(const VideoItem& item) const {
    return holds(_watchLater, item);
}

// An item already listed is neither moved to the top nor stored again.
void LibraryLists::addToFavorites(const VideoItem& item) {
    if (isFavorite(item))
        return;
    _favorites->setItems(withFirst(_favorites->items(), item));
    corvanel::detach(_store.addFavorite(item), lcApp, "[VideoPlayerApp] Adding a favorite failed:");
}

// Does not ask whether the item is listed: the store is told to remove it either way, which covers
// an entry the model does not show.
void LibraryLists::removeFromFavorites(const VideoItem& item) {
    _favorites->setItems(withoutItem(_favorites->items(), item));
    corvanel::detach(_store.removeFavorite(item), lcApp, "[VideoPlayerApp] Removing a favorite failed:");
}

void LibraryLists::toggleFavorite(const VideoItem& item) {
    if (isFavorite(item))
        removeFromFavorites(item);
    else
        addToFavorites(item);
}

void LibraryLists::addToWatchLater(const VideoItem& item) {
    if (isWatchLater(item))
        return;
    // The reset completion flag and the date belong to the shown copy; the store is given the item
    // as it came.
    VideoItem added = item;
    added.completed = false;
    added.addedDate = Clock::now();
    _watchLater->setItems(withFirst(_watchLater->items(), added));
    corvanel::detach(_store.addWatchLater(item), lcApp, "[VideoPlayerApp] Adding to watch later failed:");
}

void LibraryLists::removeFromWatchLater(const VideoItem& item) {
    _watchLater->setItems(withoutItem(_watchLater->items(), item));
    corvanel::detach(_store.removeWatchLater(item), lcApp,
                     "[VideoPlayerApp] Removing from watch later failed:");
}

void LibraryLists::toggleWatchLater(const VideoItem& item) {
    if (isWatchLater(item))
        removeFromWatchLater(item);
    else
        addToWatchLater(item);
}

void LibraryLists::recordPlay(const VideoItem& item) {
    VideoItem played = item;
    played.progress = 0.0;
    played.completed = false;
    played.lastWatched = played.lastPlayed = Clock::now();
    // The history holds a video once, whatever id it was queued under.
    QList<VideoItem> history = _recentlyPlayed->items();
    // Matches by source key rather than by item equality, which the other lists use for removal.
    // The old entry has to go before the new one is put on top, or the new one would be removed
    // with it.
    history.removeIf([&](const VideoItem& listed) { return listed.sourceKey() == item.sourceKey(); });
    _recentlyPlayed->setItems(withFirst(std::move(history), played));
    corvanel::detach(_store.recordPlayback(item), lcApp, "[VideoPlayerApp] Recording the playback failed:");
}

void LibraryLists::showProgress(const VideoItem& item, double progress, bool completed) {
    // Continue watching is not among these lists; it changes through its own reload. The completed
    // flag is set in the history alone, so a watch-later or favorite entry keeps its own.
    for (VideoListModel* list : {_recentlyPlayed, _favorites, _watchLater}) {
        list->updateVideo(item.sourceKey(), [&](VideoItem& shown) {
            shown.progress = progress;
            if (list == _recentlyPlayed)
                shown.completed = completed;
        });
    }
}

void LibraryLists::replaceVideo(const VideoItem& item) {
    replaceIn(_recentlyPlayed, item);
    // Calls the store directly because addToWatchLater() returns early for an item that is listed.
    // The result of replaceIn() guards the call, so an item in neither list is not added to one by
    // getting better details.
    if (replaceIn(_watchLater, item))
        corvanel::detach(_store.addWatchLater(item), lcApp,
                         "[VideoPlayerApp] Refreshing watch later failed:");
    if (replaceIn(_favorites, item))
        corvanel::detach(_store.addFavorite(item), lcApp, "[VideoPlayerApp] Refreshing a favorite failed:");
}
