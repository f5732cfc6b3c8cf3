#pragma once

#include "models/library_scan.h"
#include "services/scan/chunked_storage.h"
#include "services/scan/name_order.h"
#include "services/scan/scan_messages.h"
#include "services/thumbnails/video_metadata.h"

#include <QHash>
#include <QStringList>
#include <deque>
#include <string>
#include <vector>

// The scan result held in memory: folder → its videos sorted by name, folders in
// the order they were first found, plus an index of every video by lower-cased
// name for paging, name search and the drive filter.
//
// Every merged video gets an id; its lower-cased name is appended to one text of
// all names. The name order (NameOrder) keeps the ids in short runs, so a merge
// places and removes only its own entries, and a page without a filter costs only
// its own entries plus a walk over the runs' sizes. Everything kept per id, the
// text of names and the folders grow in fixed blocks, so no merge copies what is
// held. A drive filter walks the name order; a search scans the text of all names
// once, 64 bytes per step without a branch per key, marks the matching keys and
// then walks the name order only as far as the page needs. Replaced videos are
// blanked in the text and their space is reclaimed once they outnumber the held
// ones. Equal names keep the order in which they were merged.
class LocalVideoLibrary {
public:
    // What a probe found for one entry of a folder.
    struct Probed {
        qsizetype index; // in the folder's list when the probe started
        QString path;
        VideoMetadata metadata;
    };

    // Adds folders, replacing the list of a folder already held; a folder with an
    // empty list is dropped. Each folder at most once per call. True when any held
    // entry changed, came or went.
    bool merge(const QList<FolderVideos>& folders);
    // Drops folders with their entries; true when any was held.
    bool remove(const QStringList& folders);
    // Gives entries of a folder the duration and resolution their probe knew.
    // Entries are matched by path, so a list replaced meanwhile by a new scan keeps
    // its new entries. False when no entry matched.
    bool applyMetadata(const QString& folder, const QList<Probed>& probed);
    void clear();

    qsizetype count() const { return qsizetype(_order.size()); }
    // Runs of the name order, for measuring it.
    size_t orderRuns() const { return _order.runs(); }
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
        std::vector<uint32_t> ids; // of each entry
        bool dropped = false;      // the folder is no longer held; its slot stays unused
    };
    class PageCollector;

    static constexpr uint32_t noDrive = 0;
    uint32_t driveId(const QString& path);
    std::string_view keyOf(uint32_t id) const { return _keys.at(_keyStart[id], _keyLength[id]); }
    // For the name order.
    auto nameLess() const {
        return [this](uint32_t a, uint32_t b) { return keyOf(a) < keyOf(b); };
    }
    NameOrder::Ranked ranked(uint32_t id) const { return {id, _driveOfId[id], NameOrder::headOf(keyOf(id))}; }
    const LocalVideoEntry& entryOf(uint32_t id) const {
        return _slots[_slotOfId[id]].entries.at(_positionOfId[id]);
    }
    uint32_t addEntry(uint32_t slot, uint32_t position, std::string_view key, uint32_t drive);
    void compact();
    std::vector<uint64_t> idsContaining(std::string_view needle, uint32_t drive) const;

    std::deque<Slot> _slots;
    QHash<QString, uint32_t> _slotOf;
    QHash<QString, uint32_t> _driveIds; // label → id from 1

    // By id.
    ChunkedArray<uint32_t> _slotOfId;
    ChunkedArray<uint32_t> _positionOfId;
    ChunkedArray<uint32_t> _driveOfId;
    ChunkedText _keys;                // lower-cased names, in id order
    ChunkedArray<uint32_t> _keyStart; // of each id's key in _keys
    ChunkedArray<uint16_t> _keyLength;
    size_t _retired = 0; // ids of replaced entries, blanked in _keys

    NameOrder _order; // held entries by name
};
