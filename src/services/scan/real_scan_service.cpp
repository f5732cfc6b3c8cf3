/*
 * Runs library scans as coroutines on the interface thread while a worker thread walks the disks.
 * The public scan calls gather roots and go through _runBackgroundScan(), which waits for the
 * restored library, starts the worker and then waits until _finishScan() completes the scan's
 * promise. Reports come back through handlers into _mergeWalked(), and the final one also starts
 * the probing of durations and resolutions. Scans and probes both schedule a delayed write of the
 * memory file. The service may be destroyed during a wait, so coroutines that use members
 * afterwards check a QPointer first.
 */
#include "services/scan/real_scan_service.h"

#include "platform/app_paths.h"
#include "services/scan/library_memory_file.h"
#include "services/scan/scan_worker.h"
#include "services/thumbnails/thumbnail_service.h"
#include "support/async.h"
#include "support/clock.h"

#include <QCoroFuture>
#include <QCoroTimer>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

// Entries must be lower case and without the dot, or they match nothing.
const QStringList RealLocalVideoScanService::videoExtensions = {
    QStringLiteral("mp4"),  QStringLiteral("mkv"),  QStringLiteral("avi"),  QStringLiteral("mov"),
    QStringLiteral("webm"), QStringLiteral("flv"),  QStringLiteral("wmv"),  QStringLiteral("m4v"),
    QStringLiteral("mpg"),  QStringLiteral("mpeg"), QStringLiteral("3gp"),  QStringLiteral("ogv"),
    QStringLiteral("vob"),  QStringLiteral("mts"),  QStringLiteral("m2ts"), QStringLiteral("divx"),
    QStringLiteral("asf"),  QStringLiteral("rm"),   QStringLiteral("rmvb"),
};

// Letter case counts, which is why the recycle bin stands here in two spellings. A user's own
// folder called "build" or "out" is skipped as well, unless it is itself the root of the scan.
const QStringList RealLocalVideoScanService::skipDirectoryNames = {
    QStringLiteral("$Recycle.Bin"),
    QStringLiteral("$RECYCLE.BIN"),
    QStringLiteral("$WinREAgent"),
    QStringLiteral("System Volume Information"),
    QStringLiteral("Recovery"),
    QStringLiteral("PerfLogs"),
    QStringLiteral("Windows"),
    QStringLiteral("Windows.old"),
    QStringLiteral("ProgramData"),
    QStringLiteral("Program Files"),
    QStringLiteral("Program Files (x86)"),
    QStringLiteral("Config.Msi"),
    QStringLiteral("MSOCache"),
    QStringLiteral("pagefile.sys"),
    QStringLiteral("hiberfil.sys"),
    QStringLiteral("swapfile.sys"),
    QStringLiteral("DumpStack.log.tmp"),
    QStringLiteral("node_modules"),
    QStringLiteral("AppData"),
    QStringLiteral("Application Data"),
    QStringLiteral("Local Settings"),
    QStringLiteral("Cache"),
    QStringLiteral("Caches"),
    QStringLiteral("npm-cache"),
    QStringLiteral("yarn-cache"),
    QStringLiteral("bower_components"),
    QStringLiteral("dist"),
    QStringLiteral("build"),
    QStringLiteral("out"),
    QStringLiteral("target"),
    QStringLiteral("__pycache__"),
    QStringLiteral("venv"),
    QStringLiteral("site-packages"),
    QStringLiteral("Pods"),
    QStringLiteral("DerivedData"),
    QStringLiteral("vendor"),
    QStringLiteral("Temp"),
    QStringLiteral("tmp"),
    QStringLiteral("Temporary Internet Files"),
    QStringLiteral("winsxs"),
    QStringLiteral("Package Cache"),
    QStringLiteral("proc"),
    QStringLiteral("sys"),
    QStringLiteral("dev"),
    QStringLiteral("run"),
    QStringLiteral("snap"),
    QStringLiteral("lost+found"),
};

// Names such as "usr", "lib" and "bin" stand only here and not in skipDirectoryNames, so folders
// with these names deeper in a user's tree are still walked.
const QStringList RealLocalVideoScanService::systemTreeNames = {
    QStringLiteral("usr"),        QStringLiteral("lib"),  QStringLiteral("lib32"), QStringLiteral("lib64"),
    QStringLiteral("libx32"),     QStringLiteral("bin"),  QStringLiteral("sbin"),  QStringLiteral("etc"),
    QStringLiteral("var"),        QStringLiteral("boot"), QStringLiteral("opt"),   QStringLiteral("snap"),
    QStringLiteral("lost+found"), QStringLiteral("proc"), QStringLiteral("sys"),   QStringLiteral("dev"),
    QStringLiteral("run"),        QStringLiteral("tmp"),
};

QString ScanServiceOptions::memoryFileInCache() {
    return QDir(AppPaths::cacheDir()).filePath(QStringLiteral("library.memory"));
}

RealLocalVideoScanService::RealLocalVideoScanService(ThumbnailService& thumbnailService,
                                                     ScanServiceOptions options, QObject* parent)
    : QObject(parent)
    , _thumbnailService(&thumbnailService)
    , _options(std::move(options)) {
    _memoryWrite.setSingleShot(true);
    _memoryWrite.setInterval(_options.memoryWriteDelay);
    connect(&_memoryWrite, &QTimer::timeout, this, &RealLocalVideoScanService::_writeMemory);
    // One write at a time, in order.
    _memoryWriter.setMaxThreadCount(1);
    // Without a memory file _restored stays empty and scans start their walk directly. The promise
    // is set up before _restore() is called, because that coroutine finishes it.
    if (!_options.memoryFile.isEmpty()) {
        _restoredPromise.emplace();
        _restoredPromise->start();
        _restored = _restoredPromise->future();
        corvanel::detach(_restore());
    }
}

RealLocalVideoScanService::RealLocalVideoScanService(QObject* parent)
    : RealLocalVideoScanService(ThumbnailService::instance(), {}, parent) {}

RealLocalVideoScanService::~RealLocalVideoScanService() {
    // A write still waiting for its timer is queued now, as the timer goes away with the service;
    // waitForDone() then lets it run to its end.
    if (_memoryWrite.isActive())
        _writeMemory();
    _memoryWriter.waitForDone();
    // Set before _finishScan() so that no signal leaves an object that is being destroyed.
    _disposed = true;
    // Copied because _finishScan() clears _worker; the QPointer turns null if the thread object is
    // deleted meanwhile.
    const QPointer<QThread> worker = _worker;
    _finishScan();
    // The worker stops at its next directory; a walk stuck in a dead mount is
    // left behind rather than holding up the program's end.
    if (worker)
        worker->wait(QDeadlineTimer(2000));
}

QList<StorageDrive> RealLocalVideoScanService::getDrives() {
    _drives = _options.probeDrives();
    _emitStats();
    return _drives;
}

QStringList RealLocalVideoScanService::defaultUserVideoPaths() {
    QStringList paths;
    for (const auto location : {QStandardPaths::MoviesLocation, QStandardPaths::DownloadLocation,
                                QStandardPaths::DesktopLocation, QStandardPaths::DocumentsLocation}) {
        const QString path = QStandardPaths::writableLocation(location);
        // Several locations can resolve to the same folder, which must be listed only once or it
        // would be walked twice.
        if (!path.isEmpty() && QFileInfo(path).isDir() && !paths.contains(path))
            paths.append(path);
    }
    return paths;
}

QCoro::Task<> RealLocalVideoScanService::scanDefaultLocations() {
    if (_isScanning)
        co_return;
    const QStringList roots = defaultUserVideoPaths();
    if (roots.isEmpty()) {
        getDrives();
        co_return;
    }
    co_await _runBackgroundScan(roots);
}

QCoro::Task<> RealLocalVideoScanService::scanAllDrives() {
    if (_isScanning)
        co_return;
    // Drives already known are not probed again here, so one plugged in later is scanned only
    // after another getDrives().
    if (_drives.isEmpty())
        getDrives();
    QStringList roots;
    for (const StorageDrive& drive : std::as_const(_drives))
        roots.append(drive.rootPath);
    co_await _runBackgroundScan(roots);
}

QCoro::Task<> RealLocalVideoScanService::scanFolder(QString path) {
    if (_isScanning)
        co_return;
    const QStringList roots{path};
    co_await _runBackgroundScan(roots);
}

// The running scan has to end first, since scanDefaultLocations() returns at once while
// _isScanning is set. _probes is kept on purpose: unchanged files get their metadata back in
// _mergeWalked() without a new probe. Roots that are missing now stay in _scannedRoots and are
// tried again at the next refresh.
QCoro::Task<> RealLocalVideoScanService::refreshScan() {
    _finishScan();
    _videosByFolder.clear();
    _stats = LibraryScanStats();
    _emitStats();
    getDrives();
    QStringList roots;
    for (const QString& root : std::as_const(_scannedRoots))
        if (QFileInfo(root).isDir())
            roots.append(root);
    if (roots.isEmpty())
        co_await scanDefaultLocations();
    else
        co_await _runBackgroundScan(roots);
}

QCoro::Task<> RealLocalVideoScanService::_restore() {
    QPointer<RealLocalVideoScanService> self(this);
    // The library is indexed on the worker too: the interface thread only takes it.
    struct Restored {
        LocalVideoLibrary library;
        RememberedProbes probes;
    };
    // Reading uses the same single-threaded pool as writing, so a write queued later cannot
    // overtake it.
    QFuture<std::shared_ptr<Restored>> reading =
        QtConcurrent::run(&_memoryWriter, [path = _options.memoryFile] {
            LibraryMemoryFile::Contents contents = LibraryMemoryFile::read(path);
            auto restored = std::make_shared<Restored>();
            restored->library.merge(contents.folders);
            restored->probes = std::move(contents.probes);
            return restored;
        });
    const std::shared_ptr<Restored> restored = co_await reading;
    if (!self)
        co_return;
    // Scans wait for this, and a refresh clears the library before it scans, so
    // nothing is held yet.
    if (!_disposed) {
        _probes = std::move(restored->probes);
        const bool changed = restored->library.count() > 0;
        _videosByFolder = std::move(restored->library);
        _emitStats();
        if (changed)
            emit entriesChanged();
    }
    // Finished even when the service is disposed, because a scan may be waiting for it and must
    // resume to see that.
    _restoredPromise->finish();
    _restoredPromise.reset();
}

QCoro::Task<> RealLocalVideoScanService::_runBackgroundScan(QStringList roots) {
    if (_disposed)
        co_return;
    for (QString& root : roots) {
        // One folder written in two ways must count as one root: "/media/a/../b/" becomes
        // "/media/b".
        root = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
        if (!_scannedRoots.contains(root))
            _scannedRoots.append(root);
    }
    // Set before the first wait, so that a scan asked for in the meantime returns at once.
    _isScanning = true;
    _emitStats();

    _scanEnded.emplace();
    _scanEnded->start();
    QFuture<void> ended = _scanEnded->future();
    // Numbers this scan so that it can tell after the wait whether it is still the current one.
    const quint64 scan = ++_scans;
    if (_restored && !_restored->isFinished()) {
        // The walk confirms the remembered library, so it waits for it.
        QPointer<RealLocalVideoScanService> self(this);
        QFuture<void> restored = *_restored;
        co_await restored;
        // Example: scan 1 waits here, refreshScan() ends it and starts scan 2; on resuming, 1
        // differs from 2 and the walk is left to scan 2. In each of these cases _finishScan() has
        // already run, so `ended` is finished. `self` is tested first because the other conditions
        // read members.
        if (!self || _disposed || scan != _scans || !_isScanning) {
            co_await ended;
            co_return;
        }
    }
    _receivePort = std::make_shared<ScanReplyPort>(this);
    ScanHandlers handlers{[this](const ScanProgress& progress) { _onScanProgress(progress); },
                          [this](const ScanComplete& complete) { _onScanComplete(complete); },
                          [this] { _finishScan(); }};
    // The held folders are read after the wait, so they include the restored library and the walk
    // can report which of them are gone.
    _worker = startScanWorker(ScanRequest{roots, videoExtensions, skipDirectoryNames, _options.systemRoot,
                                          systemTreeNames, _videosByFolder.folders()},
                              _receivePort, std::move(handlers), _options.progressEvery);
    // Only the future is touched from here on: the service may be gone when it ends.
    co_await ended;
}

void RealLocalVideoScanService::_mergeWalked(const ScanProgress& progress) {
    // Files found as they were probed keep what their probe told.
    QList<FolderVideos> folders = progress.results;
    // Merging replaces a folder's whole list, so remembered metadata has to be filled in
    // beforehand or known durations would vanish.
    for (FolderVideos& folder : folders)
        _probes.applyTo(folder.entries);
    // Two separate statements, because joining the calls with || would skip the removal whenever
    // the merge changed something.
    const bool merged = _videosByFolder.merge(folders);
    const bool removed = _videosByFolder.remove(progress.gone);
    if (!merged && !removed)
        return;
    _rememberSoon();
    if (!_disposed)
        emit entriesChanged();
}

void RealLocalVideoScanService::_onScanProgress(const ScanProgress& progress) {
    _mergeWalked(progress);
    // The count is what this scan has found, not what is held; merging came first, so listeners
    // already see the new videos.
    _stats = LibraryScanStats{int(progress.videosFound), Clock::now(), true};
    if (!_disposed)
        emit statsChanged(_stats);
}

// Publishes the scan's own count first, then _finishScan() publishes the held one: a folder scan
// that finds 40 videos in a library of 900 reports 40 and then 900. Probing is detached, so
// whoever awaits the scan does not wait for it.
void RealLocalVideoScanService::_onScanComplete(const ScanComplete& complete) {
    _mergeWalked(complete);
    _stats = LibraryScanStats{int(complete.videosFound), Clock::now(), false};
    if (!_disposed)
        emit statsChanged(_stats);
    _finishScan();
    if (_thumbnailService)
        _thumbnailService->preloadThumbnails(_videosByFolder.paths());
    corvanel::detach(_enrichVideoMetadata());
}

// Shared by completion, refresh, dispose() and the destructor. It can be called with no scan
// running; then it only publishes the statistics.
void RealLocalVideoScanService::_finishScan() {
    _isScanning = false;
    if (_receivePort) {
        _receivePort->close();
        _receivePort.reset();
    }
    _worker = nullptr; // it ends at its next directory and deletes itself
    if (_scanEnded) {
        // Resumes the coroutine waiting at the end of _runBackgroundScan().
        _scanEnded->finish();
        _scanEnded.reset();
    }
    _emitStats();
}

void RealLocalVideoScanService::_emitStats() {
    // The time of the last report is carried over, so a mere change of count or state does not
    // look like a new scan.
    _stats = LibraryScanStats{int(_videosByFolder.count()), _stats.lastScan, _isScanning};
    if (!_disposed)
        emit statsChanged(_stats);
}

QCoro::Task<> RealLocalVideoScanService::_enrichVideoMetadata() {
    // A pass asked for while one runs is run after it, so that what the first one
    // learned is not probed again.
    if (_enriching) {
        // A single flag: however many requests come during a pass, one more pass follows.
        _enrichAgain = true;
        co_return;
    }
    QPointer<RealLocalVideoScanService> self(this);
    _enriching = true;
    do {
        // Cleared before the pass, so that a request arriving during it is kept.
        _enrichAgain = false;
        co_await _enrichPass();
    } while (self && _enrichAgain && !_disposed);
    if (self)
        _enriching = false;
}

QCoro::Task<> RealLocalVideoScanService::_enrichPass() {
    QPointer<RealLocalVideoScanService> self(this);
    // Called while a finished scan is merged: the pass begins on a later turn of
    // the event loop so that this turn stays short.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    if (!self)
        co_return;
    QStringList folders = _videosByFolder.folders();
    // Internal folders come first, so that they need not wait for external ones, which are probed
    // in smaller batches. The order within each group stays.
    std::stable_partition(folders.begin(), folders.end(),
                          [](const QString& f) { return !isExternalPath(f); });
    for (const QString& folder : std::as_const(folders)) {
        // A disposed thumbnail service answers at once: stop rather than run the
        // whole pass on this thread without a pause.
        if (!self || _disposed || !_thumbnailService || _thumbnailService->isDisposed())
            co_return;
        // A snapshot: the indexes in `missing` refer to this list even if a scan merges new
        // results during the waits below.
        const QList<LocalVideoEntry> entries = _videosByFolder.entries(folder);
        QList<qsizetype> missing;
        // A remembered failure also counts as a record, so a file that gave no metadata is not
        // probed again until it changes.
        for (qsizetype i = 0; i < entries.size(); ++i)
            if ((!entries[i].duration || !entries[i].resolution) && !_probes.find(entries[i]))
                missing.append(i);
        const qsizetype batchSize = isExternalPath(folder) ? 2 : 6;
        // With 14 missing entries and a batch of 6 the ranges are 0–6, 6–12 and 12–14, the end
        // excluded.
        for (qsizetype start = 0; start < missing.size(); start += batchSize) {
            const qsizetype end = std::min(start + batchSize, missing.size());
            std::vector<QCoro::Task<ProbedMetadata>> probes;
            // QCoro tasks start when called, so the whole batch is under way before the first
            // answer is awaited.
            for (qsizetype k = start; k < end; ++k)
                probes.push_back(_thumbnailService->probeVideoMetadata(entries[missing[k]].path));
            QList<ProbedMetadata> answers;
            for (auto& probe : probes)
                answers.append(co_await std::move(probe));
            if (!self || _disposed)
                co_return;
            QList<LocalVideoLibrary::Probed> found;
            for (qsizetype k = start; k < end; ++k) {
                const LocalVideoEntry& entry = entries[missing[k]];
                // Answers are in the order of the batch: with start 6 and k 8 this is answers[2].
                const ProbedMetadata& answer = answers[k - start];
                _probes.remember(entry, answer);
                if (answer.found())
                    found.append({missing[k], entry.path, answer.metadata});
            }
            _rememberSoon();
            if (_videosByFolder.applyMetadata(folder, found))
                emit videosUpdated();
        }
    }
    if (!self || _disposed)
        co_return;
    _emitStats();
    // Sent once more at the end of a complete pass, even when nothing was learned.
    emit videosUpdated();
}

// A running timer is not restarted, so steady changes cannot put the write off: with the default
// delay, changes at 0, 0.5 and 1.9 seconds lead to one write at about 2 seconds.
void RealLocalVideoScanService::_rememberSoon() {
    if (!_options.memoryFile.isEmpty() && !_memoryWrite.isActive())
        _memoryWrite.start();
}

void RealLocalVideoScanService::_writeMemory() {
    // dispose() and the destructor call this before the timer has fired; stopping it avoids a
    // second write of the same state.
    _memoryWrite.stop();
    QList<FolderVideos> folders;
    for (const QString& folder : _videosByFolder.folders())
        folders.append(FolderVideos{folder, _videosByFolder.entries(folder), {}});
    // The writer thread works on its own copies, so the library and probes may change meanwhile;
    // Qt's containers share their data until then, which keeps copying cheap.
    _memoryWriter.start([path = _options.memoryFile, folders = std::move(folders), probes = _probes] {
        LibraryMemoryFile::write(path, folders, probes);
    });
}

PagedResult RealLocalVideoScanService::getAllVideos(int limit, int offset,
                                                    const std::optional<QString>& driveFilter) const {
    return _videosByFolder.page(limit, offset, driveFilter);
}

PagedResult RealLocalVideoScanService::searchVideos(const QString& query,
                                                    const std::optional<QString>& driveFilter, int limit,
                                                    int offset) const {
    return _videosByFolder.search(query, driveFilter, limit, offset);
}

void RealLocalVideoScanService::dispose() {
    // Runs before _disposed is set, so listeners still get a last statsChanged() that says the
    // scan is over.
    _finishScan();
    if (_memoryWrite.isActive())
        _writeMemory();
    _disposed = true;
    if (_thumbnailService)
        _thumbnailService->dispose();
}

QString RealLocalVideoScanService::baseName(const QString& path) {
    const QChar separator = path.contains(u'\\') ? u'\\' : u'/';
    QString trimmed = path;
    // The limit of 3 keeps "C:\" whole, so that the text after its last separator is empty.
    // "/media/films//" is cut to "/media/films" and gives "films"; a name without a separator is
    // returned whole, as lastIndexOf() gives -1.
    while (trimmed.size() > 3 && trimmed.endsWith(separator))
        trimmed.chop(1);
    return trimmed.mid(trimmed.lastIndexOf(separator) + 1);
}

bool RealLocalVideoScanService::isExternalPath(const QString& path) {
    const auto drive = StorageDrives::driveOf(path);
    // A path with no known drive counts as internal and gets the larger batches.
    return drive && *drive != QLatin1String("C:") && *drive != QLatin1String("/");
}
