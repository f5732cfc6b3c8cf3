#pragma once

#include "models/library_scan.h"
#include "platform/storage_drives.h"
#include "services/scan/local_video_library.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QStringList>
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
};

// Finds the video files on this computer's drives and holds the result in memory
// for the life of the program (nothing is stored).
//
// One scan at a time walks its roots on a background thread (see VideoTreeWalker
// for which files and folders count) and reports every 500 listed directories;
// each report is merged into the held result at once, replacing the lists of
// folders found again. After a scan the thumbnail service preloads thumbnails and
// probes durations and resolutions, a few videos at a time, announcing each change
// through videosUpdated().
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
    // Stops a running scan, ends all notifications and disposes the thumbnail service.
    void dispose();

    // The last component of a Windows or POSIX path, ignoring trailing separators
    // ("C:\Videos\" gives "Videos", "C:\" gives the empty text).
    static QString _baseNameStatic(const QString& path);
    // The XDG Videos, Downloads, Desktop and Documents folders that exist.
    static QStringList _defaultUserVideoPaths();
    // On a drive other than "C:" or the root file system; such folders are probed
    // two videos at a time instead of six.
    static bool _isExternalPath(const QString& path);

signals:
    // The statistics changed (count, time of the last report, scanning or not).
    void statsChanged(const LibraryScanStats& stats);
    // Durations or resolutions of held videos changed.
    void videosUpdated();

private:
    QCoro::Task<> _runBackgroundScan(QStringList roots);
    void _onScanProgress(const ScanProgress& progress);
    void _onScanComplete(const ScanComplete& complete);
    void _finishScan();
    void _emitStats();
    QCoro::Task<> _enrichVideoMetadata();

    QPointer<ThumbnailService> _thumbnailService;
    ScanServiceOptions _options;
    LocalVideoLibrary _videosByFolder;
    QList<StorageDrive> _drives;
    QStringList _scannedRoots;
    LibraryScanStats _stats;
    bool _isScanning = false;
    bool _disposed = false;
    QPointer<QThread> _worker;
    std::shared_ptr<ScanReplyPort> _receivePort;
    std::optional<QPromise<void>> _scanEnded;
};
