#include "services/scan/local_video_library.h"

#include "platform/storage_drives.h"
#include "services/scan/remembered_probes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// The page window over `total` items: the items from `start` up to `end`, and
// more follow when `end` is below the total. Both ends are clamped to the items;
// an end before the start (a negative limit) gives no items.
struct PageBounds {
    qsizetype start;
    qsizetype end;
};

PageBounds pageBounds(qsizetype total, qsizetype offset, qsizetype limit) {
    return {std::clamp<qsizetype>(offset, 0, total), std::clamp<qsizetype>(offset + limit, 0, total)};
}

} // namespace

// Collects, from matches given in name order, those that fall on the page.
class LocalVideoLibrary::PageCollector {
public:
    PageCollector(const LocalVideoLibrary& library, qsizetype offset, qsizetype limit)
        : _library(library)
        , _offset(offset)
        , _limit(limit)
        , _first(std::max<qsizetype>(offset, 0))
        , _last(offset + limit) {}

    // False once the page is complete.
    bool add(uint32_t id) {
        if (_matches >= _first && _matches < _last)
            _page.items.append(_library.entryOf(id));
        ++_matches;
        return _matches < _last;
    }

    // `total`: all matches, when they were not all given to add().
    PagedResult result(std::optional<qsizetype> total = std::nullopt) {
        const qsizetype matches = total.value_or(_matches);
        _page.totalCount = int(matches);
        _page.hasMore = pageBounds(matches, _offset, _limit).end < matches;
        return std::move(_page);
    }

private:
    const LocalVideoLibrary& _library;
    qsizetype _offset, _limit, _first, _last;
    qsizetype _matches = 0;
    PagedResult _page;
};

uint32_t LocalVideoLibrary::addEntry(uint32_t slot, uint32_t position, std::string_view key, uint32_t drive) {
    const auto id = uint32_t(_slotOfId.size());
    _slotOfId.push_back(slot);
    _positionOfId.push_back(position);
    _driveOfId.push_back(drive);
    // File names are far shorter; a longer key would only be cut for sorting and search.
    key = key.substr(0, std::min<size_t>(USHRT_MAX, ChunkedText::longest));
    _keyStart.push_back(_keys.append(key));
    _keyLength.push_back(uint16_t(key.size()));
    return id;
}

bool LocalVideoLibrary::merge(const QList<FolderVideos>& folders) {
    std::vector<NameOrder::Ranked> fresh;
    std::vector<uint32_t> replaced;
    for (const FolderVideos& folder : folders) {
        uint32_t slot;
        if (const auto held = _slotOf.constFind(folder.folder); held != _slotOf.cend()) {
            slot = *held;
            // A folder found as it was costs nothing more.
            if (_slots[slot].entries == folder.entries)
                continue;
            replaced.insert(replaced.end(), _slots[slot].ids.cbegin(), _slots[slot].ids.cend());
            _slots[slot].entries = folder.entries;
            _slots[slot].ids.clear();
            if (folder.entries.isEmpty()) {
                _slots[slot].dropped = true;
                _slotOf.remove(folder.folder);
                continue;
            }
        } else if (folder.entries.isEmpty()) {
            continue;
        } else {
            slot = uint32_t(_slots.size());
            _slotOf.insert(folder.folder, slot);
            _slots.push_back({folder.folder, folder.entries, {}});
        }
        // The drive of a path seldom depends on its last component: then one
        // answer serves the whole folder.
        const uint32_t folderDrive = driveId(folder.folder + QStringLiteral("/a"));
        const bool sameDrive = folderDrive == driveId(folder.folder + QStringLiteral("/b"));
        const char* key = folder.sortKeys.constData();
        const char* keysEnd = key + folder.sortKeys.size();
        for (qsizetype position = 0; position < folder.entries.size() && key < keysEnd; ++position) {
            const size_t length = strnlen(key, size_t(keysEnd - key));
            const uint32_t drive = sameDrive ? folderDrive : driveId(folder.entries[position].path);
            const uint32_t id = addEntry(slot, uint32_t(position), {key, length}, drive);
            _slots[slot].ids.push_back(id);
            fresh.push_back(ranked(id));
            key += length + 1;
        }
    }
    const bool changed = !fresh.empty() || !replaced.empty();
    // Replaced entries are found by their names, before those are blanked.
    for (const uint32_t id : replaced)
        _order.remove(ranked(id), nameLess());
    _order.insert(std::move(fresh), nameLess());

    // Replaced entries can no longer match a search.
    for (const uint32_t id : replaced)
        _keys.blank(_keyStart[id], _keyLength[id]);
    _retired += replaced.size();
    if (_retired > 4096 && _retired > _order.size())
        compact();
    return changed;
}

bool LocalVideoLibrary::remove(const QStringList& folders) {
    QList<FolderVideos> dropped;
    for (const QString& folder : folders)
        if (_slotOf.contains(folder))
            dropped.append(FolderVideos{folder, {}, {}});
    return merge(dropped);
}

// Gives the held entries new ids in name order and drops the replaced ones.
void LocalVideoLibrary::compact() {
    ChunkedText keys;
    ChunkedArray<uint32_t> keyStart, slotOfId, positionOfId, driveOfId;
    ChunkedArray<uint16_t> keyLength;
    uint32_t rank = 0;
    _order.update([&](NameOrder::Ranked& entry) {
        const uint32_t id = entry.id;
        keyStart.push_back(keys.append(keyOf(id)));
        keyLength.push_back(_keyLength[id]);
        slotOfId.push_back(_slotOfId[id]);
        positionOfId.push_back(_positionOfId[id]);
        driveOfId.push_back(_driveOfId[id]);
        _slots[_slotOfId[id]].ids[_positionOfId[id]] = rank;
        entry.id = rank++;
    });
    _keys = std::move(keys);
    _keyStart = std::move(keyStart);
    _keyLength = std::move(keyLength);
    _slotOfId = std::move(slotOfId);
    _positionOfId = std::move(positionOfId);
    _driveOfId = std::move(driveOfId);
    _retired = 0;
}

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
        if (index < 0 || index >= entries.size() || entries[index].path != result.path) {
            const auto found = std::find_if(entries.cbegin(), entries.cend(),
                                            [&](const LocalVideoEntry& e) { return e.path == result.path; });
            if (found == entries.cend())
                continue;
            index = found - entries.cbegin();
        }
        RememberedProbes::applyMetadata(entries[index], result.metadata);
        changed = true;
    }
    return changed;
}

void LocalVideoLibrary::clear() {
    *this = LocalVideoLibrary();
}

QStringList LocalVideoLibrary::folders() const {
    QStringList folders;
    folders.reserve(qsizetype(_slots.size()));
    for (const Slot& slot : _slots)
        if (!slot.dropped)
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
        if (start < end)
            _order.walk(size_t(start), [&, wanted = end - start](const NameOrder::Ranked& entry) {
                result.items.append(entryOf(entry.id));
                return result.items.size() < wanted;
            });
        result.totalCount = int(count());
        result.hasMore = end < count();
        return result;
    }
    PageCollector collector(*this, offset, limit);
    const uint32_t wanted = _driveIds.value(*drive, noDrive);
    if (wanted != noDrive)
        _order.walk(0, [&](const NameOrder::Ranked& entry) {
            if (entry.drive == wanted)
                collector.add(entry.id);
            return true;
        });
    return collector.result();
}

PagedResult LocalVideoLibrary::search(const QString& query, const std::optional<QString>& drive,
                                      qsizetype limit, qsizetype offset) const {
    if (query.trimmed().isEmpty())
        return {};
    PageCollector collector(*this, offset, limit);
    const QByteArray needle = query.toLower().toUtf8();
    const uint32_t wanted = drive ? _driveIds.value(*drive, noDrive) : noDrive;
    // Names never contain NUL, which also separates the keys.
    if ((drive && wanted == noDrive) || needle.contains('\0'))
        return collector.result();
    const std::vector<uint64_t> matched =
        idsContaining(std::string_view(needle.constData(), size_t(needle.size())), wanted);
    qsizetype total = 0;
    for (const uint64_t word : matched)
        total += std::popcount(word);

    constexpr qsizetype few = 2048;
    if (total <= few) {
        // Few matches are put in name order directly. Ids grow in merge order,
        // which breaks ties between equal names.
        std::vector<uint32_t> matches;
        matches.reserve(size_t(total));
        for (size_t word = 0; word < matched.size(); ++word)
            for (uint64_t rest = matched[word]; rest; rest &= rest - 1)
                matches.push_back(uint32_t(word * 64 + size_t(std::countr_zero(rest))));
        std::sort(matches.begin(), matches.end(), [this](uint32_t a, uint32_t b) {
            const int order = keyOf(a).compare(keyOf(b));
            return order < 0 || (order == 0 && a < b);
        });
        for (const uint32_t id : matches)
            if (!collector.add(id))
                break;
        return collector.result(total);
    }
    // Many are found again by walking the name order, which stops once the page is full.
    if (offset < total)
        _order.walk(0, [&](const NameOrder::Ranked& entry) {
            return !(matched[entry.id / 64] >> (entry.id % 64) & 1) || collector.add(entry.id);
        });
    return collector.result(total);
}

namespace {

// Bits of 64 bytes of text from `at`: where the needle starts, and where a key
// ends (NUL). Bytes past the text have neither.
struct ChunkBits {
    uint64_t starts = 0;
    uint64_t ends = 0;
};

ChunkBits chunkBitsPlain(std::string_view text, size_t at, std::string_view needle) {
    ChunkBits bits;
    for (size_t i = 0; i < 64 && at + i < text.size(); ++i) {
        if (text[at + i] == '\0')
            bits.ends |= uint64_t(1) << i;
        else if (text.compare(at + i, needle.size(), needle) == 0)
            bits.starts |= uint64_t(1) << i;
    }
    return bits;
}

#ifdef __SSE2__
// Needs at + 63 + needle.size() bytes of text. Places whose first, second and
// last byte agree with the needle's are compared in full only when the needle is
// longer than three bytes.
ChunkBits chunkBitsWide(const char* text, std::string_view needle, __m128i first, __m128i second,
                        __m128i last) {
    const __m128i zero = _mm_setzero_si128();
    ChunkBits bits;
    for (int block = 0; block < 4; ++block) {
        const char* from = text + block * 16;
        const __m128i head = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const __m128i tail = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + needle.size() - 1));
        __m128i agree = _mm_and_si128(_mm_cmpeq_epi8(first, head), _mm_cmpeq_epi8(last, tail));
        if (needle.size() > 2)
            agree = _mm_and_si128(
                agree, _mm_cmpeq_epi8(second, _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 1))));
        const auto starts = uint64_t(unsigned(_mm_movemask_epi8(agree)));
        bits.starts |= starts << (block * 16);
        bits.ends |= uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(zero, head)))) << (block * 16);
    }
    if (needle.size() > 3) {
        for (uint64_t candidates = bits.starts; candidates; candidates &= candidates - 1) {
            const int at = __builtin_ctzll(candidates);
            if (std::memcmp(text + at + 2, needle.data() + 2, needle.size() - 3) != 0)
                bits.starts &= ~(uint64_t(1) << at);
        }
    }
    return bits;
}
#endif

} // namespace

// Marks, by id, the keys that hold the needle and lie on the drive (any drive for
// noDrive). The text is read in blocks: first a bit per byte marks the NUL ending
// each key that holds the needle, then the ids whose keys end in the block take
// their bit from there (ids are in text order). A key holds the needle when a
// start lies in the run of non-NUL bytes before its NUL: adding the start bits to
// the run's bits carries into the NUL's place exactly then.
std::vector<uint64_t> LocalVideoLibrary::idsContaining(std::string_view needle, uint32_t drive) const {
    const auto ids = uint32_t(_slotOfId.size());
    std::vector<uint64_t> matched;
    matched.reserve(ids / 64 + 1);
    if (needle.empty() || ids == 0)
        return matched;
#ifdef __SSE2__
    const __m128i first = _mm_set1_epi8(needle.front());
    const __m128i second = _mm_set1_epi8(needle.size() > 1 ? needle[1] : '\0');
    const __m128i last = _mm_set1_epi8(needle.back());
#endif
    constexpr size_t blockWords = 512;
    std::array<uint64_t, blockWords> ends; // of keys holding the needle, a bit per byte
    uint64_t word = 0;                     // of `matched`, being filled
    uint32_t id = 0;
    // No key spans two chunks of the text, so each chunk is read on its own.
    for (size_t chunk = 0; chunk < _keys.blocks(); ++chunk) {
        const std::string_view text = _keys.block(chunk);
        const size_t base = chunk * ChunkedText::blockSize;
        uint64_t carry = 0;
        for (size_t block = 0; block < text.size(); block += blockWords * 64) {
            const size_t blockEnd = std::min(block + blockWords * 64, text.size());
            for (size_t at = block; at < blockEnd; at += 64) {
#ifdef __SSE2__
                const ChunkBits bits = at + 63 + needle.size() <= text.size()
                                           ? chunkBitsWide(text.data() + at, needle, first, second, last)
                                           : chunkBitsPlain(text, at, needle);
#else
                const ChunkBits bits = chunkBitsPlain(text, at, needle);
#endif
                uint64_t sum;
                const bool over = __builtin_add_overflow(~bits.ends, bits.starts, &sum);
                const bool overAgain = __builtin_add_overflow(sum, carry, &sum);
                carry = over || overAgain;
                ends[(at - block) / 64] = sum & bits.ends;
            }
            for (; id < ids; ++id) {
                const size_t end = _keyStart[id] + _keyLength[id] - base; // its NUL
                if (end >= blockEnd)
                    break;
                uint64_t hit = ends[(end - block) / 64] >> ((end - block) % 64) & 1;
                if (drive != noDrive)
                    hit &= uint64_t(_driveOfId[id] == drive);
                word |= hit << (id % 64);
                if (id % 64 == 63) {
                    matched.push_back(word);
                    word = 0;
                }
            }
        }
    }
    if (ids % 64)
        matched.push_back(word);
    return matched;
}
