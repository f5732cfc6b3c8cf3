#include "services/scan/scan_messages.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <vector>

namespace {

// Appends the name's sort key and its NUL: the lower-cased name in UTF-8. An ASCII
// name (most of them) is lowered byte by byte, which is what toLower() gives it,
// without two conversions.
void appendKey(QByteArray& keys, const QString& name) {
    const bool ascii = std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii) {
        for (const QChar c : name) {
            const char byte = char(c.unicode());
            keys.append(byte >= 'A' && byte <= 'Z' ? char(byte + ('a' - 'A')) : byte);
        }
    } else {
        keys.append(name.toLower().toUtf8());
    }
    keys.append('\0');
}

} // namespace

FolderVideos FolderVideos::sorted(const QString& folder, QList<LocalVideoEntry> entries) {
    QByteArray keys;
    std::vector<std::string_view> keyOf;
    keyOf.reserve(size_t(entries.size()));
    std::vector<qsizetype> starts;
    starts.reserve(size_t(entries.size()));
    for (const LocalVideoEntry& entry : std::as_const(entries)) {
        starts.push_back(keys.size());
        appendKey(keys, entry.name);
    }
    for (size_t i = 0; i < starts.size(); ++i)
        keyOf.emplace_back(keys.constData() + starts[i],
                           size_t((i + 1 < starts.size() ? starts[i + 1] : keys.size()) - starts[i] - 1));
    // A list kept in this order (the remembered library's) is taken as it is.
    if (std::is_sorted(keyOf.cbegin(), keyOf.cend()))
        return FolderVideos{folder, std::move(entries), std::move(keys)};
    std::vector<qsizetype> order(keyOf.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return keyOf[a] < keyOf[b]; });
    FolderVideos result{folder, {}, {}};
    result.entries.reserve(entries.size());
    result.sortKeys.reserve(keys.size());
    for (const qsizetype index : order) {
        result.entries.append(std::move(entries[index]));
        result.sortKeys.append(keyOf[size_t(index)].data(), qsizetype(keyOf[size_t(index)].size()))
            .append('\0');
    }
    return result;
}
