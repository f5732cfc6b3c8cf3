/*
 * Sorts one folder's videos through a list of indexes over keys made beforehand, so each name is
 * lower-cased once, not at every comparison.
 */
#include "services/scan/scan_messages.h"

#include <algorithm>
#include <numeric>
#include <vector>

FolderVideos FolderVideos::sorted(const QString& folder, const QList<LocalVideoEntry>& entries) {
    std::vector<QByteArray> keys;
    keys.reserve(size_t(entries.size()));
    for (const LocalVideoEntry& entry : entries)
        keys.push_back(entry.name.toLower().toUtf8());
    std::vector<qsizetype> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return keys[a] < keys[b]; });
    FolderVideos result{folder, {}, {}};
    result.entries.reserve(entries.size());
    for (const qsizetype index : order) {
        result.entries.append(entries[index]);
        // Appended in step with the entries: "b.mp4" and "A.mkv" give the keys "a.mkv", "b.mp4".
        result.sortKeys.append(keys[index]).append('\0');
    }
    return result;
}
