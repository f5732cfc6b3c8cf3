/*
 * Holds scanned videos in slots, one per folder, and queries them through an index in name order.
 * A merge rebuilds the index as parallel arrays, so one rank names the same video in the
 * references, the drive ids and the key text. Paging, the drive filter and search all work on
 * ranks and fetch an entry only when its rank falls on the requested page. Metadata updates change
 * entries inside their slot and leave the index alone, because neither names nor positions move.
 */
#include "services/local_video_library.h"

#include "platform/storage_drives.h"

#include <algorithm>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Clamped page window over `total` items, as [start, end).
struct PageBounds {
    qsizetype start;
    qsizetype end;
};

// Both ends are clamped to the total and the end never precedes the start, so a negative limit
// gives an empty window. With total 10, offset 8 and limit 5 give [8, 10), and offset 12 gives
// [10, 10).
PageBounds pageBounds(qsizetype total, qsizetype offset, qsizetype limit) {
    const qsizetype end = std::clamp<qsizetype>(offset + limit, 0, total);
    const qsizetype start = std::clamp<qsizetype>(offset, 0, total);
    return {start, std::max(start, end)};
}

} // namespace

// Counts matches given in name order and keeps those that fall on the page.
class LocalVideoLibrary::PageCollector {
public:
    // The total is unknown until the last match, so the upper end stays unclamped here and
    // result() clamps it.
    PageCollector(const LocalVideoLibrary& library, qsizetype offset, qsizetype limit)
        : _library(library)
        , _offset(offset)
        , _limit(limit)
        , _first(std::max<qsizetype>(offset, 0))
        , _last(offset + limit) {}

    // Matches off the page are counted too: the count is both the position tested against the page
    // and the total reported.
    void add(size_t rank) {
        if (_matches >= _first && _matches < _last)
            _page.items.append(_library.entryAt(rank));
        ++_matches;
    }

    // Moves the page out, so it is called once, after the last add(). With 25 matches, offset 10
    // and limit 10 the window ends at 20, so more follow.
    PagedResult result() {
        _page.totalCount = int(_matches);
        _page.hasMore = pageBounds(_matches, _offset, _limit).end < _matches;
        return std::move(_page);
    }

private:
    const LocalVideoLibrary& _library;
    qsizetype _offset, _limit, _first, _last;
    qsizetype _matches = 0;
    PagedResult _page;
};

void LocalVideoLibrary::merge(const QList<FolderVideos>& folders) {
    struct Fresh {
        // A view into the folder's own key text; `folders` must stay unchanged until append() has
        // copied it.
        std::string_view key;
        Ref ref;
        uint32_t drive;
    };
    std::vector<Fresh> fresh;
    std::vector<bool> replaced; // by slot, only when a held folder is replaced
    for (const FolderVideos& folder : folders) {
        uint32_t slot;
        if (const auto held = _slotOf.constFind(folder.folder); held != _slotOf.cend()) {
            slot = *held;
            // The current slot count covers every slot the old index can refer to, and the merge
            // pass looks up only those.
            replaced.resize(_slots.size());
            replaced[slot] = true;
            _slots[slot].entries = folder.entries;
        } else {
            slot = uint32_t(_slots.size());
            _slotOf.insert(folder.folder, slot);
            _slots.push_back({folder.folder, folder.entries});
        }
        // The keys are NUL-terminated and stand in the order of the entries, so both advance
        // together. strnlen keeps a last key without its NUL inside the buffer, and entries beyond
        // the last key stay out of the index.
        const char* key = folder.sortKeys.constData();
        const char* keysEnd = key + folder.sortKeys.size();
        for (qsizetype position = 0; position < folder.entries.size() && key < keysEnd; ++position) {
            const size_t length = strnlen(key, size_t(keysEnd - key));
            fresh.push_back(
                {{key, length}, {slot, uint32_t(position)}, driveId(folder.entries[position].path)});
            key += length + 1;
        }
    }
    // The stable sort keeps equal names in folder order, then in list order.
    std::stable_sort(fresh.begin(), fresh.end(),
                     [](const Fresh& a, const Fresh& b) { return a.key < b.key; });

    // One pass merges the sorted new entries into the index, dropping the old
    // entries of replaced folders.
    std::vector<Ref> order;
    std::vector<uint32_t> drives;
    std::string keys;
    std::vector<uint32_t> keyStart;
    const size_t held = _order.size();
    const size_t capacity = held + fresh.size();
    order.reserve(capacity);
    drives.reserve(capacity);
    keyStart.reserve(capacity + 1);
    keys.reserve(_keys.size() + fresh.size() * 32);
    auto append = [&](std::string_view key, Ref ref, uint32_t drive) {
        order.push_back(ref);
        drives.push_back(drive);
        // Taken before the key is added, so it is the key's start: "ab" and "cd" start at 0 and 3,
        // and the closing element is 6.
        keyStart.push_back(uint32_t(keys.size()));
        keys.append(key).push_back('\0');
    };
    size_t i = 0, j = 0;
    while (i < held || j < fresh.size()) {
        // Old references of a replaced folder must go before any use, since their slot already
        // holds the new list and their positions no longer fit it.
        if (i < held && !replaced.empty() && replaced[_order[i].slot]) {
            ++i;
        } else if (j == fresh.size() || (i < held && keyAt(i) <= fresh[j].key)) {
            // On equal names the held entry goes first, which keeps the order of merging.
            append(keyAt(i), _order[i], _driveOfRank[i]);
            ++i;
        } else {
            append(fresh[j].key, fresh[j].ref, fresh[j].drive);
            ++j;
        }
    }
    // The closing element lets keyAt() find the length of the last key like that of the others.
    keyStart.push_back(uint32_t(keys.size()));
    // The new arrays replace the old ones only now, because keyAt() and _order were read
    // throughout the pass.
    _order = std::move(order);
    _driveOfRank = std::move(drives);
    _keys = std::move(keys);
    _keyStart = std::move(keyStart);
}

// Gives a new drive the next id, from 1, leaving 0 for paths without a drive. Queries only look
// ids up, so asking for an unknown drive adds nothing.
uint32_t LocalVideoLibrary::driveId(const QString& path) {
    const auto drive = StorageDrives::driveOf(path);
    if (!drive)
        return noDrive;
    if (const auto known = _driveIds.constFind(*drive); known != _driveIds.cend())
        return *known;
    const auto id = uint32_t(_driveIds.size() + 1);
    _driveIds.insert(*drive, id);
    return id;
}

bool LocalVideoLibrary::applyMetadata(const QString& folder, const QList<Probed>& probed) {
    const auto held = _slotOf.constFind(folder);
    if (held == _slotOf.cend())
        return false;
    QList<LocalVideoEntry>& entries = _slots[*held].entries;
    bool changed = false;
    for (const Probed& result : probed) {
        qsizetype index = result.index;
        // The index is only a hint: a rescan may have moved or removed the entry, so the path
        // decides, and a path no longer listed is skipped.
        if (index < 0 || index >= entries.size() || entries[index].path != result.path) {
            const auto found = std::find_if(entries.cbegin(), entries.cend(),
                                            [&](const LocalVideoEntry& e) { return e.path == result.path; });
            if (found == entries.cend())
                continue;
            index = found - entries.cbegin();
        }
        LocalVideoEntry& entry = entries[index];
        const VideoMetadata& metadata = result.metadata;
        // Fields the probe left empty keep the value the entry already has.
        if (metadata.duration)
            entry.duration = metadata.duration;
        if (metadata.durationSeconds)
            entry.durationSeconds = metadata.durationSeconds;
        if (metadata.resolution)
            entry.resolution = metadata.resolution;
        changed = true;
    }
    return changed;
}

// Assigning a fresh object also restores the single 0 in _keyStart, which the index needs even
// when empty.
void LocalVideoLibrary::clear() {
    *this = LocalVideoLibrary();
}

QStringList LocalVideoLibrary::folders() const {
    QStringList folders;
    folders.reserve(qsizetype(_slots.size()));
    for (const Slot& slot : _slots)
        folders.append(slot.folder);
    return folders;
}

QList<LocalVideoEntry> LocalVideoLibrary::entries(const QString& folder) const {
    const auto held = _slotOf.constFind(folder);
    return held == _slotOf.cend() ? QList<LocalVideoEntry>() : _slots[*held].entries;
}

QStringList LocalVideoLibrary::paths() const {
    QStringList paths;
    for (const Slot& slot : _slots)
        for (const LocalVideoEntry& entry : slot.entries)
            paths.append(entry.path);
    return paths;
}

PagedResult LocalVideoLibrary::page(qsizetype limit, qsizetype offset,
                                    const std::optional<QString>& drive) const {
    if (!drive) {
        const auto [start, end] = pageBounds(count(), offset, limit);
        PagedResult result;
        result.items.reserve(end - start);
        for (qsizetype rank = start; rank < end; ++rank)
            result.items.append(entryAt(size_t(rank)));
        result.totalCount = int(count());
        result.hasMore = end < count();
        return result;
    }
    PageCollector collector(*this, offset, limit);
    // An unknown drive must not be scanned for: its id would be 0, which also marks entries
    // without a drive. For a known one the pass goes on past a full page to get the total.
    const uint32_t id = _driveIds.value(*drive, noDrive);
    if (id != noDrive)
        for (size_t rank = 0; rank < _driveOfRank.size(); ++rank)
            if (_driveOfRank[rank] == id)
                collector.add(rank);
    return collector.result();
}

PagedResult LocalVideoLibrary::search(const QString& query, const std::optional<QString>& drive,
                                      qsizetype limit, qsizetype offset) const {
    if (query.trimmed().isEmpty())
        return {};
    PageCollector collector(*this, offset, limit);
    // Only the blank test trims; spaces around the query remain part of the needle.
    const QByteArray needle = query.toLower().toUtf8();
    const uint32_t id = drive ? _driveIds.value(*drive, noDrive) : noDrive;
    // Names never contain NUL, which also separates the keys.
    if ((!drive || id != noDrive) && !needle.contains('\0'))
        forEachKeyContaining(std::string_view(needle.constData(), size_t(needle.size())), [&](size_t rank) {
            if (!drive || _driveOfRank[rank] == id)
                collector.add(rank);
        });
    return collector.result();
}

// Finds the needle in the text of all keys at once and reports each key that
// holds it once, in name order. With SSE2, sixteen places are tested per step by
// their first and last byte before any comparison.
template <typename Hit> void LocalVideoLibrary::forEachKeyContaining(std::string_view needle, Hit hit) const {
    const std::string_view text(_keys);
    const size_t length = needle.size();
    if (length == 0 || text.size() < length)
        return;
    // Hits arrive at rising positions, so the rank only moves forward. With key starts 0, 3 and 6,
    // a hit at 3 moves it to rank 1.
    size_t rank = 0;
    size_t reported = SIZE_MAX;
    auto report = [&](size_t position) {
        while (_keyStart[rank + 1] <= position)
            ++rank;
        if (rank != reported) {
            reported = rank;
            hit(rank);
        }
    };
    size_t position = 0;
#ifdef __SSE2__
    const __m128i first = _mm_set1_epi8(needle.front());
    const __m128i last = _mm_set1_epi8(needle.back());
    // The second load starts length - 1 bytes further on, so the bound keeps its sixteen bytes
    // inside the text as well.
    for (; position + length - 1 + 16 <= text.size(); position += 16) {
        const auto* block = reinterpret_cast<const __m128i*>(text.data() + position);
        const auto* blockEnd = reinterpret_cast<const __m128i*>(text.data() + position + length - 1);
        unsigned mask = unsigned(_mm_movemask_epi8(_mm_and_si128(
            _mm_cmpeq_epi8(first, _mm_loadu_si128(block)), _mm_cmpeq_epi8(last, _mm_loadu_si128(blockEnd)))));
        while (mask) {
            // The lowest bit is the earliest place, which keeps the positions rising as report()
            // needs.
            const size_t at = position + size_t(__builtin_ctz(mask));
            // First and last byte already match, so only the middle is compared. The length test
            // also stops length - 2 from wrapping for a single byte.
            if (length <= 2 || std::memcmp(text.data() + at + 1, needle.data() + 1, length - 2) == 0)
                report(at);
            mask &= mask - 1;
        }
    }
#endif
    // Takes over where the blocks stopped, or from the start without SSE2, so no place is skipped.
    for (position = text.find(needle, position); position != std::string_view::npos;
         position = text.find(needle, position + 1))
        report(position);
}
