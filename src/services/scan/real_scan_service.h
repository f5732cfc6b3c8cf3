#pragma once

#include "models/library_scan.h"
#include "platform/storage_drives.h"
#include "services/scan/local_video_library.h"
#include "services/scan/remembered_probes.h"

#include <QCoroTask>
#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QThread;
class ScanReplyPort;
class ThumbnailService;

// How a scanner finds drives and how often its walk reports.
struct ScanServiceOptions {
    std::function<QList<StorageDrive>()> probeDrives = &StorageDrives::probe;
    int progressEvery = 500; // listed directories between progress reports
    // Where the walk leaves out systemTreeNames.
    QString systemRoot = QStringLiteral("/");
    // The file that keeps the held library and its probes for the next start;
    // empty: nothing is kept.
    QString memoryFile;
    // How long changes gather before the memory file is written again.
    std::chrono::milliseconds memoryWriteDelay{2000};

    // The memory file in the application's cache folder.
    static QString memoryFileInCache();
};

// Finds the video files on this computer's drives and holds the result in memory.
//
// With a memory file, the library of the last run comes back at once, with the
// probes of its videos (entriesChanged() tells when); the walks then confirm,
// update and remove it as they pass. That file is a cache: nothing else relies
// on it, and a damaged one only costs a full scan.
//
// One scan at a time walks its roots on a background thread (see VideoTreeWalker
// for which files and folders count) and reports every 500 listed directories;
// each report is merged into the held result at once, replacing the lists of
// folders found again and dropping the held folders the walk found empty or gone.
// After a scan the thumbnail service preloads thumbnails and probes durations and
// resolutions, a few videos at a time, announcing each change through
// videosUpdated(). A probe's answer is remembered with the file's size and
// modification time (failures too), so a file is probed again only once it
// changed; one enrichment pass runs at a time.
//
// Drives on Linux: "/" and the mounted volumes (StorageDrives). Pages are filtered
// by the drive a path belongs to (StorageDrives::driveOf), which for a volume is
// the name its video cards show, and "/" for the rest of the file system.
//
// Statistics: while a scan runs, each report publishes the number of videos that
// scan has found so far; otherwise the count is every held video.
//
// Everything is called on the interface thread. Scans complete when their walk
// has ended; page requests answer at once.
class RealLocalVideoScanService : public QObject {
    Q_OBJECT
public:
    // Compared with a file's lower-cased extension.
    static const QStringList videoExtensions;
    // Compared exactly (letter case included) with a subdirectory's name.
    static const QStringList skipDirectoryNames;
    // The system trees directly under "/" (programs, libraries, settings, state and
    // the kernel's virtual folders), left out when "/" is walked; what users make
    // there (home, media, mnt, srv, …) is walked.
    static const QStringList systemTreeNames;

    explicit RealLocalVideoScanService(ThumbnailService& thumbnailService, ScanServiceOptions options = {},
                                       QObject* parent = nullptr);
    // With the process-wide thumbnail service.
    explicit RealLocalVideoScanService(QObject* parent = nullptr);
    ~RealLocalVideoScanService() override;

    // Probes the drives, remembers them and publishes the statistics.
    QList<StorageDrive> getDrives();
    // Scans the user's Videos, Downloads, Desktop and Documents folders (those that
    // exist), or only refreshes the drives when there are none. Nothing while a scan runs.
    QCoro::Task<> scanDefaultLocations();
    // Scans every drive (probing them first when none are known). Nothing while a scan runs.
    QCoro::Task<> scanAllDrives();
    // Scans one folder; its own name is never checked. Nothing while a scan runs.
    QCoro::Task<> scanFolder(QString path);
    // Stops a running scan, forgets every result and scans again every root scanned
    // so far that still exists (the default locations when none does).
    QCoro::Task<> refreshScan();

    // One page of all held videos by name (ignoring case), optionally of one drive.
    PagedResult getAllVideos(int limit, int offset,
                             const std::optional<QString>& driveFilter = std::nullopt) const;
    // One page of the videos whose name contains `query` (ignoring case); a blank
    // query gives an empty page.
    PagedResult searchVideos(const QString& query, const std::optional<QString>& driveFilter, int limit,
                             int offset) const;

    LibraryScanStats stats() const { return _stats; }
    bool isScanning() const { return _isScanning; }
    // Durations and resolutions of held videos are being filled in.
    bool isEnriching() const { return _enriching; }
    // Stops a running scan, ends all notifications and disposes the thumbnail service.
    void dispose();

    // The last component of a Windows or POSIX path, ignoring trailing separators
    // ("C:\Videos\" gives "Videos", "C:\" gives the empty text).
    static QString baseName(const QString& path);
    // The XDG Videos, Downloads, Desktop and Documents folders that exist.
    static QStringList defaultUserVideoPaths();
    // On a drive other than "C:" or the root file system; such folders are probed
    // two videos at a time instead of six.
    static bool isExternalPath(const QString& path);

signals:
    // The statistics changed (count, time of the last report, scanning or not).
    void statsChanged(const LibraryScanStats& stats);
    // Durations or resolutions of held videos changed.
    void videosUpdated();
    // Held videos came, changed or went: the remembered library arrived, or a walk
    // passed.
    void entriesChanged();

private:
    QCoro::Task<> _runBackgroundScan(QStringList roots);
    QCoro::Task<> _restore();
    void _mergeWalked(const ScanProgress& progress);
    void _onScanProgress(const ScanProgress& progress);
    void _onScanComplete(const ScanComplete& complete);
    void _finishScan();
    void _emitStats();
    QCoro::Task<> _enrichVideoMetadata();
    QCoro::Task<> _enrichPass();
    // Writes the memory file once changes have gathered for a moment.
    void _rememberSoon();
    void _writeMemory();

    QPointer<ThumbnailService> _thumbnailService;
    ScanServiceOptions _options;
    LocalVideoLibrary _videosByFolder;
    RememberedProbes _probes;
    QList<StorageDrive> _drives;
    QStringList _scannedRoots;
    LibraryScanStats _stats;
    bool _isScanning = false;
    bool _disposed = false;
    QPointer<QThread> _worker;
    std::shared_ptr<ScanReplyPort> _receivePort;
    std::optional<QPromise<void>> _scanEnded;
    quint64 _scans = 0; // scans started, so that a scan waiting for the memory knows it was replaced
    std::optional<QFuture<void>> _restored; // until the remembered library is merged
    std::optional<QPromise<void>> _restoredPromise;
    bool _enriching = false;
    bool _enrichAgain = false;
    QTimer _memoryWrite;
    QThreadPool _memoryWriter;
};
