/*
 * Finds the first subtitle in a ZIP archive held in memory and unpacks it with libzip under a size
 * limit. Entries are tried in archive order, and the first with a known extension decides the
 * outcome, even if it cannot be read. The smart pointers close the entry before the archive on
 * every return.
 */
#include "services/subtitles/subtitle_archive.h"

#include <QStringList>
#include <memory>
#include <zip.h>

namespace SubtitleArchive {

namespace {

const QStringList kSubtitleExtensions = {QStringLiteral(".srt"), QStringLiteral(".vtt"),
                                         QStringLiteral(".ass"), QStringLiteral(".ssa"),
                                         QStringLiteral(".sub")};

struct ArchiveCloser {
    // The archive is only read, so it is discarded rather than closed with a write-back.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

Archive openArchive(const QByteArray& bytes) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source =
        zip_source_buffer_create(bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0, &error);
    zip_error_fini(&error);
    if (!source)
        return nullptr;
    zip_error_init(&error);
    // On success the archive takes over the source and frees it when discarded.
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    zip_error_fini(&error);
    if (!archive)
        zip_source_free(source); // still ours when opening failed
    return Archive(archive);
}

// The matching extension of a subtitle entry's name, or an empty text.
QString subtitleExtension(const char* rawName) {
    const QString name = QString::fromUtf8(rawName).toLower();
    if (name.endsWith(u'/'))
        return QString();
    for (const QString& extension : kSubtitleExtensions)
        if (name.endsWith(extension))
            return extension;
    return QString();
}

} // namespace

Extracted firstSubtitle(const QByteArray& bytes, qint64 maxUncompressedBytes) {
    const Archive archive = openArchive(bytes);
    if (!archive)
        return {};
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        const char* name = zip_get_name(archive.get(), static_cast<zip_uint64_t>(index), 0);
        const QString extension = name ? subtitleExtension(name) : QString();
        if (extension.isEmpty())
            continue;
        const Entry entry(zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(index), 0));
        // An entry that cannot be opened ends the search as NotFound, and later subtitles are not
        // tried.
        if (!entry)
            return {};
        // The sizes recorded in the archive may lie: count what actually unpacks.
        QByteArray content;
        char chunk[64 * 1024];
        while (true) {
            const zip_int64_t read = zip_fread(entry.get(), chunk, sizeof chunk);
            if (read < 0)
                return {};
            if (read == 0)
                break;
            // Checked before appending, so `content` never exceeds the limit. With a limit of 100,
            // 60 + 40 bytes pass and 60 + 41 give TooLarge.
            if (content.size() + read > maxUncompressedBytes)
                return {Extracted::Outcome::TooLarge, extension, {}};
            content.append(chunk, static_cast<qsizetype>(read));
        }
        return {Extracted::Outcome::Found, extension, content};
    }
    return {};
}

} // namespace SubtitleArchive
