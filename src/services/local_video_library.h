#pragma once

#include "models/library_scan.h"
#include "services/scan_messages.h"
#include "services/video_metadata.h"

#include <QHash>
#include <QStringList>
#include <string>
#include <vector>

// The scan result held in memory: folder → its videos sorted by name, folders in
// the order they were first found, plus one index of every video sorted by
// lower-cased name for paging, name search and the drive filter.
//
// Merging folders costs one linear pass over the index and keeps it ready, so a
// page without a filter costs only its own entries, and a filtered page or a
// search costs one pass over compact arrays (the search scans all lower-cased
// names as one text). Equal names keep the order in which they were merged.
class LocalVideoLibrary {
public:
    // What a probe found for one entry of a folder.
    struct Probed {
        qsizetype index; // in the folder's list when the probe started
        QString path;
        VideoMetadata metadata;
    };

    // Adds folders, replacing the list of a folder already held. Each folder at
    // most once per call.
    void merge(const QList<FolderVideos>& folders);
    // Gives entries of a folder the duration and resolution their probe knew.
    // Entries are matched by path, so a list replaced meanwhile by a new scan keeps
    // its new entries. False when no entry matched.
    bool applyMetadata(const QString& folder, const QList<Probed>& probed);
    void clear();

    qsizetype count() const { return qsizetype(_order.size()); }
    bool contains(const QString& folder) const { return _slotOf.contains(folder); }
    QStringList folders() const;
    QList<LocalVideoEntry> entries(const QString& folder) const;
    // Every path, folders in order, entries in list order.
    QStringList paths() const;

    // All entries, or those on one drive (StorageDrives::driveOf), by name.
    PagedResult page(qsizetype limit, qsizetype offset, const std::optional<QString>& drive) const;
    // Entries whose lower-cased name contains the lower-cased query; a blank query
    // gives an empty page.
    PagedResult search(const QString& query, const std::optional<QString>& drive, qsizetype limit,
                       qsizetype offset) const;

private:
    struct Slot {
        QString folder;
        QList<LocalVideoEntry> entries;
    };
    struct Ref {
        uint32_t slot;
        uint32_t position;
    };
    class PageCollector;

    static constexpr uint32_t noDrive = 0;
    uint32_t driveId(const QString& path);
    std::string_view keyAt(size_t rank) const {
        return std::string_view(_keys).substr(_keyStart[rank], _keyStart[rank + 1] - _keyStart[rank] - 1);
    }
    const LocalVideoEntry& entryAt(size_t rank) const {
        return _slots[_order[rank].slot].entries.at(_order[rank].position);
    }
    template <typename Hit> void forEachKeyContaining(std::string_view needle, Hit hit) const;

    std::vector<Slot> _slots;
    QHash<QString, uint32_t> _slotOf;
    QHash<QString, uint32_t> _driveIds; // label → id from 1

    // The index, one element per held entry in name order.
    std::vector<Ref> _order;
    std::vector<uint32_t> _driveOfRank;
    std::string _keys;                  // lower-cased names, each followed by NUL
    std::vector<uint32_t> _keyStart{0}; // start of each key in _keys, then its size
};
