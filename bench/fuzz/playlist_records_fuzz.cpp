// The lines of a playlist run, each read as one entry record.
#include "fuzz_input.h"
#include "services/online/playlist_record.h"

#include <QList>

namespace {
// Category Cc covers tab, line feed and DEL as well as U+0080 to U+009F; one such character
// anywhere is enough, and empty text has none.
bool hasControl(const QString& text) {
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Empty input still splits into one empty line, so read() is also tried on that.
    for (const QByteArray& line : fuzzBytes(data, size).split('\n')) {
        const auto record = PlaylistRecord::read(line);
        if (!record)
            continue;
        for (const QString& id : {record->playlistId, record->videoId})
            if (id.size() > PlaylistRecord::kMaxIdLength || hasControl(id))
                __builtin_trap();
        for (const QString& title : {record->playlistTitle, record->title})
            if (title.size() > PlaylistRecord::kMaxTitleLength || hasControl(title))
                __builtin_trap();
        // URLs are held to their length alone; control characters are not looked for here.
        for (const QString& url : {record->playlistThumbnail, record->thumbnail})
            if (url.size() > PlaylistRecord::kMaxUrlLength)
                __builtin_trap();
    }
    return 0;
}
