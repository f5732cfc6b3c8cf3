#pragma once

#include "models/library_scan.h"
#include "models/video_item.h"
#include "platform/storage_drives.h"
#include "screens/core_types.h"
#include "screens/home/local_video_grid_model.h"
#include "screens/home/local_video_sort_model.h"
#include "services/scan/real_scan_service.h"
#include "services/thumbnails/thumbnail_service.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <optional>

class Dialogs;

// The waits of the panel's debounces; tests shorten them.
struct LibraryPanelTiming {
    std::chrono::milliseconds searchDebounce{350};
    std::chrono::milliseconds metadataDebounce{400};
};

// The local library panel of the home screen: what the scanner has found, paged
// into a grid 100 entries at a time as the user scrolls, searched by name (after a
// pause in typing), filtered by drive, with a selection that can go to a playlist
// at once.
//
// Once complete with a scanner it shows what the scanner holds (the library of the
// last run, which arrives at once), runs its own first scan of the default folders,
// follows the scanner's statistics (the list is reloaded when a scan ends), its
// entry changes (the loaded entries follow in place as the walk passes) and its
// metadata notifications (reloaded in place, after a pause), and asks for its drives. The scanner answers
// page requests at once; scans run in its background.
//
// Tapping a card plays it (playRequested, with every loaded entry as the queue),
// or toggles it in selection mode.
class LocalLibraryPanelState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(RealLocalVideoScanService* scanService READ scanService WRITE setScanService NOTIFY
                   scanServiceChanged)
    Q_PROPERTY(ThumbnailService* thumbnailService READ thumbnailService WRITE setThumbnailService NOTIFY
                   thumbnailServiceChanged)
    // A Dialogs implementation (QmlDialogs in the window).
    Q_PROPERTY(QObject* dialogs READ dialogs WRITE setDialogs NOTIFY dialogsChanged)
    Q_PROPERTY(LocalVideoGridModel* videos READ videos CONSTANT)
    // The order the grid shows the videos in; rows given to activate() are its rows.
    Q_PROPERTY(LocalVideoSortModel* sort READ sort WRITE setSort NOTIFY sortChanged)

    Q_PROPERTY(QString videoCountText READ videoCountText NOTIFY statsChanged)
    Q_PROPERTY(QString lastScanText READ lastScanText NOTIFY statsChanged)
    Q_PROPERTY(bool scanning READ scanning NOTIFY scanningChanged)
    Q_PROPERTY(int totalCount READ totalCount NOTIFY totalCountChanged)
    Q_PROPERTY(int loadedCount READ loadedCount NOTIFY loadedCountChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY hasMoreChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool isSearching READ isSearching NOTIFY isSearchingChanged)
    Q_PROPERTY(bool initialScanRunning READ initialScanRunning NOTIFY initialScanRunningChanged)
    Q_PROPERTY(QString searchQuery READ searchQuery NOTIFY searchQueryChanged)
    Q_PROPERTY(QStringList drives READ driveLabels NOTIFY drivesChanged)
    // The chips: "" for all drives, then each drive's label.
    Q_PROPERTY(QStringList driveChoices READ driveChoices NOTIFY drivesChanged)
    // Empty for all drives.
    Q_PROPERTY(QString selectedDrive READ selectedDriveLabel NOTIFY selectedDriveChanged)
    Q_PROPERTY(bool selectionMode READ selectionMode NOTIFY selectionModeChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectedCountChanged)
    Q_PROPERTY(QString selectionSummary READ selectionSummary NOTIFY selectedCountChanged)
    // The selection bar offers "Deselect All" rather than "Select All".
    Q_PROPERTY(bool allLoadedSelected READ allLoadedSelected NOTIFY allLoadedSelectedChanged)
    // Shown under the selection bar while more entries can be loaded; else empty.
    Q_PROPERTY(QString selectAllNote READ selectAllNote NOTIFY selectAllNoteChanged)
    // Empty when the count line is hidden.
    Q_PROPERTY(QString countLine READ countLine NOTIFY countLineChanged)
    Q_PROPERTY(VideoArea videoArea READ videoArea NOTIFY videoAreaChanged)
    Q_PROPERTY(QString foundSoFarText READ foundSoFarText NOTIFY statsChanged)
    Q_PROPERTY(QString noMatchesText READ noMatchesText NOTIFY searchQueryChanged)

public:
    // What fills the area below the count line.
    enum class VideoArea { Scanning, Loading, EmptySearch, EmptyLibrary, Grid };
    Q_ENUM(VideoArea)

    static constexpr int kPageSize = 100;
    // The next page is asked for this many pixels before the end of the grid.
    static constexpr double kLoadMoreDistance = 300;

    explicit LocalLibraryPanelState(QObject* parent = nullptr);
    explicit LocalLibraryPanelState(const LibraryPanelTiming& timing, QObject* parent = nullptr);
    ~LocalLibraryPanelState() override;

    RealLocalVideoScanService* scanService() const { return _scanService; }
    void setScanService(RealLocalVideoScanService* service);
    ThumbnailService* thumbnailService() const { return _thumbnailService; }
    void setThumbnailService(ThumbnailService* service);
    QObject* dialogs() const { return _dialogsObject; }
    void setDialogs(QObject* dialogs);
    LocalVideoGridModel* videos() { return &_videos; }
    LocalVideoSortModel* sort() const { return _sort; }
    void setSort(LocalVideoSortModel* sort);

    const LibraryScanStats& stats() const { return _stats; }
    QString videoCountText() const;
    QString lastScanText() const;
    bool scanning() const { return _stats.isScanning || _initialScanRunning; }
    int totalCount() const { return _totalCount; }
    int loadedCount() const { return int(_videos.entries().size()); }
    bool hasMore() const { return _videos.hasMore(); }
    bool isLoading() const { return _isLoading; }
    bool isSearching() const { return _isSearching; }
    bool initialScanRunning() const { return _initialScanRunning; }
    QString searchQuery() const { return _searchQuery; }
    const QList<StorageDrive>& drives() const { return _drives; }
    QStringList driveLabels() const;
    QStringList driveChoices() const { return QStringList{QString()} + driveLabels(); }
    const std::optional<QString>& selectedDrive() const { return _selectedDrive; }
    QString selectedDriveLabel() const { return _selectedDrive.value_or(QString()); }
    bool selectionMode() const { return _selectionMode; }
    int selectedCount() const { return int(_videos.selectedPaths().size()); }
    QString selectionSummary() const;
    bool allLoadedSelected() const;
    QString selectAllNote() const;
    QString countLine() const;
    VideoArea videoArea() const;
    QString foundSoFarText() const;
    QString noMatchesText() const;

    // Columns of the grid for its width: 5 above 1200, 4 above 900, 3 above 600, else 2.
    Q_INVOKABLE static int columnsFor(double width);

    // Every edit of the search field; the search runs once typing pauses.
    Q_INVOKABLE void onSearchChanged(const QString& text);
    // A drive chip: its label, or empty for "All Drives". Choosing the selected
    // drive again goes back to all drives.
    Q_INVOKABLE void chooseDrive(const QString& label);
    Q_INVOKABLE void toggleSelectionMode();
    // A tapped card: toggles it in selection mode, else plays it.
    Q_INVOKABLE void activate(int row);
    // Plays the card at `row`, in selection mode too.
    Q_INVOKABLE void play(int row);
    // The card at `row` as a VideoItem (for its menu), or an item without an id.
    Q_INVOKABLE VideoItem videoAt(int row) const;
    Q_INVOKABLE void selectAllVisible();
    Q_INVOKABLE void addSelectedToPlaylist();
    Q_INVOKABLE void scanVideos();
    Q_INVOKABLE void scanAllDrives();
    // The grid's scroll position and its furthest position.
    Q_INVOKABLE void onScroll(double position, double maxExtent);

    // The same as awaitable steps.
    QCoro::Task<> onDriveSelected(std::optional<QString> label);
    QCoro::Task<> addSelectedToPlaylistTask();
    QCoro::Task<> scanAllDrivesTask();
    void loadVideos();
    void loadMoreVideos();
    void toggleVideoSelected(const LocalVideoEntry& entry);

    void classBegin() override { _complete = false; }
    void componentComplete() override;

signals:
    void scanServiceChanged();
    void sortChanged();
    void thumbnailServiceChanged();
    void dialogsChanged();
    void statsChanged();
    void scanningChanged();
    void totalCountChanged();
    void loadedCountChanged();
    void hasMoreChanged();
    void isLoadingChanged();
    void isSearchingChanged();
    void initialScanRunningChanged();
    void searchQueryChanged();
    void drivesChanged();
    void selectedDriveChanged();
    void selectionModeChanged();
    void selectedCountChanged();
    void allLoadedSelectedChanged();
    void selectAllNoteChanged();
    void countLineChanged();
    void videoAreaChanged();
    // The grid goes back to its first cell (a new first page).
    void scrollToTopRequested();
    // A card was tapped outside selection mode: play `entry` with `entries` as the queue.
    void playRequested(const QList<LocalVideoEntry>& entries, const LocalVideoEntry& entry);
    void showAppSnackBar(const QString& text);

private:
    // The loaded entry the grid shows at `row`, or null.
    const LocalVideoEntry* _entryAt(int row) const;
    // What the derived properties showed when they were last announced.
    struct Announced {
        bool scanning = false;
        int totalCount = 0;
        int loadedCount = 0;
        bool hasMore = false;
        int selectedCount = 0;
        bool allLoadedSelected = false;
        QString selectAllNote;
        QString countLine;
        VideoArea videoArea = VideoArea::Scanning;
    };

    void _start();
    QCoro::Task<> _startInitialScan();
    void _loadDrives();
    PagedResult _query(int limit, int offset) const;
    // A page, or every entry when the chosen order is not the scanner's.
    int _pageLimit() const;
    void _onOrderChanged();
    void _refreshMetadataInPlace();
    void _followScanEnd();
    void _onStats(const LibraryScanStats& stats);
    void _onEntriesChanged();
    void _setLoading(bool loading);
    void _setSearching(bool searching);
    void _setInitialScanRunning(bool running);
    void _applySearch();
    // Emits the change signal of each derived property whose value changed.
    void _announce();
    Dialogs* _dialogs() const;

    LibraryPanelTiming _timing;
    QPointer<RealLocalVideoScanService> _scanService;
    QPointer<ThumbnailService> _thumbnailService;
    QPointer<QObject> _dialogsObject;
    LocalVideoGridModel _videos;
    QPointer<LocalVideoSortModel> _sort;
    LibraryScanStats _stats;
    int _totalCount = 0;
    bool _isLoading = false;
    bool _isSearching = false;
    bool _initialScanRunning = true;
    QString _searchQuery;
    QString _searchText;
    QList<StorageDrive> _drives;
    std::optional<QString> _selectedDrive;
    bool _selectionMode = false;
    QTimer _searchDebounce;
    QTimer _metadataDebounce;
    QTimer _entriesRefresh;
    bool _entriesChangedMeanwhile = false;
    bool _complete = true; // false only while QML sets the first values
    bool _started = false;
    Announced _announced;
};
