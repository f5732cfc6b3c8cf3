/*
 * Keeps a paged grid of local videos in step with a scanner that reports changes while it walks
 * the disks. Searches, drive choices and scrolling end in a synchronous page query whose result
 * replaces, extends or refreshes the grid model; scanner signals take the same route, slowed by
 * timers. Long scans and dialogs are coroutines, which check that the panel still exists before
 * they touch it again. Properties derived from several fields are not signalled where those fields
 * change: _announce() compares them with the last announced values, so it has to run after the
 * fields are set.
 */
#include "screens/home/local_library_panel_state.h"

#include "models/formatting.h"
#include "models/video_item.h"
#include "screens/dialogs.h"
#include "screens/home/home_texts.h"
#include "screens/log_categories.h"
#include "screens/shown_frame_log.h"
#include "support/async.h"

#include <QFileInfo>
#include <QQuickItem>
#include <algorithm>
#include <limits>

LocalLibraryPanelState::LocalLibraryPanelState(QObject* parent)
    : LocalLibraryPanelState(LibraryPanelTiming{}, parent) {}

LocalLibraryPanelState::LocalLibraryPanelState(const LibraryPanelTiming& timing, QObject* parent)
    : QObject(parent)
    , _timing(timing) {
    // Starting a running timer restarts its wait, so the search runs once, after the last
    // keystroke, and not once per letter.
    _searchDebounce.setSingleShot(true);
    _searchDebounce.setInterval(_timing.searchDebounce);
    connect(&_searchDebounce, &QTimer::timeout, this, &LocalLibraryPanelState::_applySearch);
    _metadataDebounce.setSingleShot(true);
    _metadataDebounce.setInterval(_timing.metadataDebounce);
    // A load in progress fetches the entries itself, so the refresh is dropped and not queued.
    connect(&_metadataDebounce, &QTimer::timeout, this, [this] {
        if (!_isLoading)
            _refreshMetadataInPlace();
    });
    // Unlike the two debounces this timer is never restarted while it runs, so a steady stream of
    // changes cannot put the refresh off for ever.
    _entriesRefresh.setSingleShot(true);
    _entriesRefresh.setInterval(50);
    connect(&_entriesRefresh, &QTimer::timeout, this, [this] {
        // The flag is cleared before the call. The single-shot timer is already inactive here, so
        // _onEntriesChanged() refreshes at once and starts the next 50 ms wait.
        if (std::exchange(_entriesChangedMeanwhile, false))
            _onEntriesChanged();
    });
    // The selection lives in the grid model, so the counts and texts derived from it are announced
    // from its signal.
    connect(&_videos, &LocalVideoGridModel::selectionChanged, this, &LocalLibraryPanelState::_announce);
    // _initialScanRunning starts out true, so scanning() is true already; without this the first
    // _announce() would report a change that did not happen.
    _announced.scanning = scanning();
}

LocalLibraryPanelState::~LocalLibraryPanelState() = default;

void LocalLibraryPanelState::setScanService(RealLocalVideoScanService* service) {
    if (_scanService == service)
        return;
    _scanService = service;
    emit scanServiceChanged();
    _start();
}

void LocalLibraryPanelState::setThumbnailService(ThumbnailService* service) {
    if (_thumbnailService == service)
        return;
    _thumbnailService = service;
    emit thumbnailServiceChanged();
}

void LocalLibraryPanelState::setDialogs(QObject* dialogs) {
    if (_dialogsObject == dialogs)
        return;
    _dialogsObject = dialogs;
    emit dialogsChanged();
}

// Null when the object is gone, was never set or does not implement Dialogs; callers check for it.
Dialogs* LocalLibraryPanelState::_dialogs() const {
    return dynamic_cast<Dialogs*>(_dialogsObject.data());
}

// classBegin() cleared _complete, which holds _start() back until QML has set the first values. A
// panel created from C++ never passes through here and starts as soon as it gets a scanner.
void LocalLibraryPanelState::componentComplete() {
    _complete = true;
    _start();
}

// Called both when the scanner is set and when the component is complete, in whichever order they
// come; the call that finds both conditions met does the work, and _started keeps it from
// connecting the signals twice.
void LocalLibraryPanelState::_start() {
    if (_started || !_complete || !_scanService)
        return;
    _started = true;
    _stats = _scanService->stats();
    emit statsChanged();
    connect(_scanService, &RealLocalVideoScanService::statsChanged, this, &LocalLibraryPanelState::_onStats);
    // Each notification restarts the wait, so a burst of metadata leads to one refresh after it
    // pauses, 400 ms by default.
    connect(_scanService, &RealLocalVideoScanService::videosUpdated, &_metadataDebounce,
            qOverload<>(&QTimer::start));
    connect(_scanService, &RealLocalVideoScanService::entriesChanged, this,
            &LocalLibraryPanelState::_onEntriesChanged);
    // What the scanner holds already (the library remembered from the last run)
    // shows at once; the walk corrects it as it passes.
    if (_scanService->getAllVideos(1, 0).totalCount > 0)
        loadVideos();
    corvanel::detach(_startInitialScan(), lcLocalLibrary, "[LocalLibraryPanel] Initial scan error:");
    _loadDrives();
    _announce();
}

QCoro::Task<> LocalLibraryPanelState::_startInitialScan() {
    // The panel can be destroyed while the scan is awaited, and `this` would then dangle. The
    // pointer has to be taken before the await and tested after it.
    QPointer<LocalLibraryPanelState> self(this);
    _setInitialScanRunning(true);
    _scanService->getDrives();
    co_await _scanService->scanDefaultLocations();
    if (!self || !_scanService)
        co_return;
    _loadDrives();
    _setInitialScanRunning(false);
    _followScanEnd();
}

void LocalLibraryPanelState::_loadDrives() {
    if (!_scanService)
        return;
    const QList<StorageDrive> drives = _scanService->getDrives();
    // An unchanged list is not announced, so the drive chips are not rebuilt for nothing.
    if (drives == _drives)
        return;
    _drives = drives;
    emit drivesChanged();
}

void LocalLibraryPanelState::_onStats(const LibraryScanStats& stats) {
    // Compared before _stats is overwritten: only the step from scanning to not scanning counts as
    // an end, so later reports from an idle scanner do not refresh the list again.
    const bool scanEnded = _stats.isScanning && !stats.isScanning;
    _stats = stats;
    emit statsChanged();
    if (scanEnded)
        _followScanEnd();
    _announce();
}

void LocalLibraryPanelState::_followScanEnd() {
    // The cards shown stay where the walk changed nothing: a reload would make each
    // of them again, and decode its picture again.
    if (!_scanService || _videos.entries().isEmpty()) {
        loadVideos();
        return;
    }
    // At least a full page, and never less than is loaded: with 30 entries shown it asks for 100,
    // so new finds can fill the page; with 250 shown it asks for 250, so none of them drops out.
    const PagedResult page = _query(std::max(_pageLimit(), loadedCount()), 0);
    _videos.refresh(page.items, page.hasMore);
    _totalCount = page.totalCount;
    _announce();
}

// Refreshes on the first change, then collects those arriving within the next 50 ms into one more
// refresh when the timer fires. While the list is empty each report does a full load, so the first
// finds appear without delay.
void LocalLibraryPanelState::_onEntriesChanged() {
    if (_isLoading)
        return;
    if (_videos.entries().isEmpty()) {
        loadVideos();
        return;
    }
    // A walk reports often: the loaded entries follow at once, then at most every
    // few frames, so none the walk found gone stays longer than that.
    if (_entriesRefresh.isActive()) {
        _entriesChangedMeanwhile = true;
        return;
    }
    _refreshMetadataInPlace();
    _entriesRefresh.start();
}

// Uses _scanService unchecked, so each caller tests it first. The drive filter applies with and
// without a search.
PagedResult LocalLibraryPanelState::_query(int limit, int offset) const {
    if (!_searchQuery.isEmpty())
        return _scanService->searchVideos(_searchQuery, _selectedDrive, limit, offset);
    return _scanService->getAllVideos(limit, offset, _selectedDrive);
}

// Sorting only the loaded pages would show a wrong order, since an entry not yet loaded may belong
// at the top. The scanner's own order can be paged as it is.
int LocalLibraryPanelState::_pageLimit() const {
    return _sort && !_sort->pagesInScanOrder() ? std::numeric_limits<int>::max() : kPageSize;
}

void LocalLibraryPanelState::setSort(LocalVideoSortModel* sort) {
    if (_sort == sort)
        return;
    // The previous model may live on; its order changes must no longer trigger loads here.
    if (_sort)
        disconnect(_sort, nullptr, this, nullptr);
    _sort = sort;
    if (sort) {
        sort->setGrid(&_videos);
        connect(sort, &LocalVideoSortModel::orderChanged, this, &LocalLibraryPanelState::_onOrderChanged);
    }
    emit sortChanged();
    // The new model may already have an order that needs every entry, and it will not signal that
    // by itself.
    _onOrderChanged();
}

// With 100 of 250 entries loaded, a switch to such an order asks for everything from offset 100 on
// and appends the other 150. Going back to the scanner's order loads nothing and drops nothing.
void LocalLibraryPanelState::_onOrderChanged() {
    // Another order than the scanner's covers every entry, not the pages loaded so far.
    if (hasMore() && _pageLimit() > kPageSize)
        loadMoreVideos();
}

// Starts over from offset 0 with the current search and drive, and sends the grid to its top; use
// _refreshMetadataInPlace() where the scroll position should stay.
void LocalLibraryPanelState::loadVideos() {
    if (!_scanService)
        return;
    _setLoading(true);
    const PagedResult page = _query(_pageLimit(), 0);
    _videos.replace(page.items, page.hasMore);
    _totalCount = page.totalCount;
    // Cleared before _announce(): with an empty result videoArea() would otherwise still say
    // Loading.
    _setLoading(false);
    _setSearching(false);
    emit scrollToTopRequested();
    _announce();
}

// The number of loaded entries is the offset of the next page, so a second call during a load
// would fetch the same page twice; the _isLoading test prevents that.
void LocalLibraryPanelState::loadMoreVideos() {
    if (_isLoading || !_scanService)
        return;
    _setLoading(true);
    const PagedResult page = _query(_pageLimit(), loadedCount());
    _videos.append(page.items, page.hasMore);
    _totalCount = page.totalCount;
    _setLoading(false);
    _announce();
}

void LocalLibraryPanelState::_refreshMetadataInPlace() {
    if (!_scanService || _videos.entries().isEmpty())
        return;
    // Asks for exactly as many entries as are loaded, from the start, so a refresh does not page
    // further by itself.
    const PagedResult page = _query(loadedCount(), 0);
    _videos.refresh(page.items, page.hasMore);
    _totalCount = page.totalCount;
    _announce();
}

void LocalLibraryPanelState::onScroll(double position, double maxExtent) {
    // With a furthest position of 1000 the next page loads from 700 on. When the furthest position
    // is below 300, any position from 0 up qualifies.
    if (hasMore() && !_isLoading && position >= maxExtent - kLoadMoreDistance)
        loadMoreVideos();
}

void LocalLibraryPanelState::onSearchChanged(const QString& text) {
    _searchText = text;
    _searchDebounce.start();
}

// Surrounding spaces do not count: going from "cat" to "cat " leaves the query as it was and emits
// no searchQueryChanged, though the list is still loaded again and the selection cleared.
void LocalLibraryPanelState::_applySearch() {
    const QString query = _searchText.trimmed();
    if (query != _searchQuery) {
        _searchQuery = query;
        emit searchQueryChanged();
    }
    _setSearching(!query.isEmpty());
    _videos.clearSelection();
    loadVideos();
}

void LocalLibraryPanelState::chooseDrive(const QString& label) {
    std::optional<QString> drive;
    // An unset _selectedDrive compares unequal to any label. With "D:" selected, "D:" again leaves
    // `drive` unset, which means all drives, while "C:" switches to C:.
    if (!label.isEmpty() && _selectedDrive != label)
        drive = label;
    corvanel::detach(onDriveSelected(drive), lcLocalLibrary, "[LocalLibraryPanel] Drive filter error:");
}

// The label is taken by value because the coroutine may outlive the caller's argument.
QCoro::Task<> LocalLibraryPanelState::onDriveSelected(std::optional<QString> label) {
    if (_selectedDrive != label) {
        _selectedDrive = label;
        emit selectedDriveChanged();
    }
    _videos.clearSelection();
    loadVideos();
    // loadVideos() has just updated _totalCount, so this sees the count for the new drive. A drive
    // that already shows something is not scanned, nor is one chosen while another scan runs.
    if (!label || !_scanService || _stats.isScanning || _totalCount >= 1)
        co_return;
    const auto drive = std::find_if(_drives.cbegin(), _drives.cend(),
                                    [&](const StorageDrive& d) { return d.label == *label; });
    // A listed drive may have been unplugged since the list was read, so its root is checked on
    // disk before the scan. Nothing of the panel is used after the await, which is why no QPointer
    // is needed here.
    if (drive != _drives.cend() && QFileInfo(drive->rootPath).isDir())
        co_await _scanService->scanFolder(drive->rootPath);
    else
        emit showAppSnackBar(HomeTexts::driveUnavailable(*label));
}

void LocalLibraryPanelState::toggleSelectionMode() {
    _selectionMode = !_selectionMode;
    emit selectionModeChanged();
    // Cleared on entering as well as on leaving, so each round of selecting starts with nothing
    // selected.
    _videos.clearSelection();
}

void LocalLibraryPanelState::toggleVideoSelected(const LocalVideoEntry& entry) {
    _videos.setSelected(entry.path, !_videos.isSelected(entry.path));
}

// Translates a row of the sorted view into one of the grid model before the range check, so an
// untranslatable or stale row ends as null. The pointer refers into the model's list: do not keep
// it across a load or refresh.
const LocalVideoEntry* LocalLibraryPanelState::_entryAt(int row) const {
    const QList<LocalVideoEntry>& entries = _videos.entries();
    if (_sort)
        row = _sort->gridRow(row);
    return row >= 0 && row < entries.size() ? &entries.at(row) : nullptr;
}

void LocalLibraryPanelState::activate(int row) {
    const LocalVideoEntry* entry = _entryAt(row);
    if (!entry)
        return;
    if (_selectionMode)
        toggleVideoSelected(*entry);
    else
        play(row);
}

void LocalLibraryPanelState::play(int row) {
    // The queue is taken in the order on screen, so playback goes on with the card shown next.
    if (const LocalVideoEntry* entry = _entryAt(row))
        emit playRequested(_sort ? _sort->entries() : _videos.entries(), *entry);
}

VideoItem LocalLibraryPanelState::videoAt(int row) const {
    const LocalVideoEntry* entry = _entryAt(row);
    return entry ? VideoItem::fromLocalEntry(*entry) : VideoItem{};
}

// Works as a toggle: once every loaded entry is selected, the same button clears the selection.
void LocalLibraryPanelState::selectAllVisible() {
    if (allLoadedSelected()) {
        _videos.clearSelection();
        return;
    }
    QSet<QString> paths;
    for (const LocalVideoEntry& entry : _videos.entries())
        paths.insert(entry.path);
    _videos.selectPaths(paths);
}

void LocalLibraryPanelState::addSelectedToPlaylist() {
    corvanel::detach(addSelectedToPlaylistTask(), lcLocalLibrary,
                     "[LocalLibraryPanel] Add to playlist error:");
}

// The additions are copied out of the model before the dialog opens, so a refresh meanwhile does
// not alter them. With nothing selected or no dialogs it returns and selection mode stays on.
QCoro::Task<> LocalLibraryPanelState::addSelectedToPlaylistTask() {
    QList<PlaylistAddition> additions;
    for (const LocalVideoEntry& entry : _videos.entries()) {
        if (_videos.isSelected(entry.path))
            additions.append({entry.path, QString(), entry.displayName()});
    }
    Dialogs* dialogs = _dialogs();
    if (additions.isEmpty() || !dialogs)
        co_return;
    QPointer<LocalLibraryPanelState> self(this);
    co_await dialogs->showBulkAddToPlaylistDialog(additions);
    // Leaves selection mode and thereby clears the selection; the panel may have been destroyed
    // while the dialog was open.
    if (self)
        toggleSelectionMode();
}

void LocalLibraryPanelState::scanVideos() {
    if (_scanService && !_stats.isScanning)
        corvanel::detach(_scanService->scanDefaultLocations(), lcLocalLibrary,
                         "[LocalLibraryPanel] Scan error:");
}

void LocalLibraryPanelState::scanAllDrives() {
    corvanel::detach(scanAllDrivesTask(), lcLocalLibrary, "[LocalLibraryPanel] Scan error:");
}

// Runs in steps: refresh the scan, read the drives again, scan the default folders, and only then
// ask whether to walk all drives. Declining therefore still leaves the default folders rescanned.
QCoro::Task<> LocalLibraryPanelState::scanAllDrivesTask() {
    if (!_scanService || _stats.isScanning)
        co_return;
    QPointer<LocalLibraryPanelState> self(this);
    // A local pointer keeps all steps on the same scanner even if the property is changed between
    // them. Panel and scanner can each vanish during an await, so both are tested after it.
    QPointer<RealLocalVideoScanService> scanner(_scanService);
    co_await scanner->refreshScan();
    if (!self || !scanner)
        co_return;
    _loadDrives();
    co_await scanner->scanDefaultLocations();
    if (!self || !scanner)
        co_return;
    Dialogs* dialogs = _dialogs();
    if (!dialogs)
        co_return;
    const bool confirmed = co_await dialogs->confirmScanAllDrives();
    if (confirmed && self && scanner)
        co_await scanner->scanAllDrives();
}

QString LocalLibraryPanelState::videoCountText() const {
    return Formatting::formatCount(_stats.videoCount);
}

QString LocalLibraryPanelState::lastScanText() const {
    return _stats.lastScan ? Formatting::formatScanTimestamp(*_stats.lastScan) : HomeTexts::never();
}

QStringList LocalLibraryPanelState::driveLabels() const {
    QStringList labels;
    for (const StorageDrive& drive : _drives)
        labels.append(drive.label);
    return labels;
}

QString LocalLibraryPanelState::selectionSummary() const {
    return HomeTexts::selectionSummary(selectedCount());
}

bool LocalLibraryPanelState::allLoadedSelected() const {
    // Paths are unique in the scanner's result, so counting the loaded selected
    // ones tells whether every loaded entry is selected.
    if (_videos.entries().isEmpty() || selectedCount() < loadedCount())
        return false;
    return std::all_of(_videos.entries().cbegin(), _videos.entries().cend(),
                       [this](const LocalVideoEntry& entry) { return _videos.isSelected(entry.path); });
}

QString LocalLibraryPanelState::selectAllNote() const {
    return hasMore() ? HomeTexts::selectAllNote(loadedCount()) : QString();
}

QString LocalLibraryPanelState::countLine() const {
    // Zero videos hide the line, but a search without matches still reads `0 results for "cat"`.
    if (_totalCount <= 0 && _searchQuery.isEmpty())
        return {};
    return HomeTexts::countLine(_totalCount, _searchQuery);
}

// The order of the tests is the priority: loaded entries stay visible during scans and loads, and
// the empty messages appear only when neither the first scan nor a load is under way.
LocalLibraryPanelState::VideoArea LocalLibraryPanelState::videoArea() const {
    const bool empty = _videos.entries().isEmpty();
    if (!empty)
        return VideoArea::Grid;
    if (_initialScanRunning)
        return VideoArea::Scanning;
    if (_isLoading)
        return VideoArea::Loading;
    return _searchQuery.isEmpty() ? VideoArea::EmptyLibrary : VideoArea::EmptySearch;
}

QString LocalLibraryPanelState::foundSoFarText() const {
    return _stats.videoCount > 0 ? HomeTexts::foundSoFar(_stats.videoCount) : QString();
}

QString LocalLibraryPanelState::noMatchesText() const {
    return HomeTexts::noMatches(_searchQuery);
}

// The limits are exclusive: a width of exactly 1200 gives 4 columns, 900 gives 3 and 600 gives 2.
int LocalLibraryPanelState::columnsFor(double width) {
    if (width > 1200)
        return 5;
    if (width > 900)
        return 4;
    if (width > 600)
        return 3;
    return 2;
}

// Does not announce videoArea, which depends on this flag; loadVideos() and loadMoreVideos() do so
// once their results are in place.
void LocalLibraryPanelState::_setLoading(bool loading) {
    if (_isLoading == loading)
        return;
    _isLoading = loading;
    emit isLoadingChanged();
}

void LocalLibraryPanelState::_setSearching(bool searching) {
    if (_isSearching == searching)
        return;
    _isSearching = searching;
    emit isSearchingChanged();
}

void LocalLibraryPanelState::_setInitialScanRunning(bool running) {
    if (_initialScanRunning == running)
        return;
    _initialScanRunning = running;
    emit initialScanRunningChanged();
    // Both scanning() and videoArea() depend on this flag.
    _announce();
}

void LocalLibraryPanelState::_announce() {
    const auto update = [this](auto& announced, const auto& value, void (LocalLibraryPanelState::*signal)()) {
        if (announced == value)
            return;
        // Stored before the signal goes out, so a handler that leads back into _announce() does
        // not get the same change signalled again.
        announced = value;
        emit(this->*signal)();
    };
    update(_announced.scanning, scanning(), &LocalLibraryPanelState::scanningChanged);
    update(_announced.totalCount, _totalCount, &LocalLibraryPanelState::totalCountChanged);
    update(_announced.loadedCount, loadedCount(), &LocalLibraryPanelState::loadedCountChanged);
    update(_announced.hasMore, hasMore(), &LocalLibraryPanelState::hasMoreChanged);
    update(_announced.selectedCount, selectedCount(), &LocalLibraryPanelState::selectedCountChanged);
    update(_announced.allLoadedSelected, allLoadedSelected(),
           &LocalLibraryPanelState::allLoadedSelectedChanged);
    update(_announced.selectAllNote, selectAllNote(), &LocalLibraryPanelState::selectAllNoteChanged);
    // Kept from before the update so that only a real change of the line is marked in the log.
    const QString countLineBefore = _announced.countLine;
    update(_announced.countLine, countLine(), &LocalLibraryPanelState::countLineChanged);
    if (_announced.countLine != countLineBefore)
        ShownFrameLog::mark(qobject_cast<QQuickItem*>(parent()),
                            QStringLiteral("count line: ") + _announced.countLine);
    update(_announced.videoArea, videoArea(), &LocalLibraryPanelState::videoAreaChanged);
}
