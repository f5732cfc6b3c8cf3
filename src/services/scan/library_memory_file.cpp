/*
 * Saves the scanned folders with their videos and probe results to one binary file, and rebuilds
 * them from it. After a header of magic number, version, folder count and video total, each folder
 * follows as its path, its entry count and its entries. The fields carry no names or types, so
 * write() and read() must agree on their order and widths. Paths, ids and extensions are not
 * stored but derived again from folder and file name. A failed check while reading gives an empty
 * Contents, never a partial one.
 */
#include "services/scan/library_memory_file.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace {

constexpr quint32 magic = 0x43564c4d; // "CVLM"
// read() accepts only this number, so it must be raised with each change of the layout; files of
// another version then read as empty.
constexpr quint32 version = 2;
// Pinned so that a newer Qt still reads and writes the same encoding.
constexpr auto streamVersion = QDataStream::Qt_6_4;

// The values are stored in the file as bytes 0, 1 and 2, so their order must not change.
enum class Probe : quint8 { notProbed, found, none };

template <typename T> void writeOptional(QDataStream& out, const std::optional<T>& value) {
    out << bool(value);
    if (value)
        out << *value;
}

// T must be the type that was written, because the stream does not record it.
template <typename T> std::optional<T> readOptional(QDataStream& in) {
    bool present = false;
    in >> present;
    // Also taken when the data has run out; the caller finds that out from the stream's status.
    if (!present)
        return std::nullopt;
    T value{};
    in >> value;
    return value;
}

// Shared with every entry of the same extension, found without a new text: the
// scanner's extensions are few and ASCII.
QString extensionOf(const QString& name, QStringList& known) {
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return {};
    // Only the last dot counts: "clip.final.MKV" gives "mkv".
    const QStringView extension = QStringView(name).mid(dot + 1);
    for (const QString& lowered : std::as_const(known))
        if (extension.compare(lowered, Qt::CaseInsensitive) == 0)
            return lowered;
    known.append(extension.toString().toLower());
    return known.constLast();
}

// A text written as UTF-8 bytes, read straight from the file's bytes rather than
// through a copy of them.
QString readText(QDataStream& in, const QByteArray& bytes) {
    // The layout QDataStream gives a QByteArray: a 32-bit length, then the bytes, with 0xffffffff
    // standing for a null array.
    quint32 length = 0;
    in >> length;
    const qint64 at = in.device()->pos();
    // Checked before the bytes are touched: at position 100 of 120, a length of 20 passes and 21
    // marks the stream as corrupt.
    if (in.status() != QDataStream::Ok || length == 0xffffffff || qint64(length) > bytes.size() - at) {
        in.setStatus(QDataStream::ReadCorruptData);
        return {};
    }
    // Moves the stream past the bytes that the next line reads directly.
    in.skipRawData(int(length));
    return QString::fromUtf8(bytes.constData() + at, qsizetype(length));
}

} // namespace

namespace LibraryMemoryFile {

bool write(const QString& path, const QList<FolderVideos>& folders, const RememberedProbes& probes) {
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    // Writes to a temporary file, so the earlier file stays whole until commit() replaces it.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setVersion(streamVersion);
    out.setByteOrder(QDataStream::LittleEndian);
    out << magic << version << quint32(folders.size());
    // The total stands in the header, ahead of the entries, so it takes a pass of its own.
    quint32 videos = 0;
    for (const FolderVideos& folder : folders)
        videos += quint32(folder.entries.size());
    out << videos;
    for (const FolderVideos& folder : folders) {
        out << folder.folder.toUtf8() << quint32(folder.entries.size());
        for (const LocalVideoEntry& entry : folder.entries) {
            out << entry.name.toUtf8() << entry.sizeBytes << entry.modified.toMSecsSinceEpoch();
            const ProbedMetadata* probed = probes.find(entry);
            // Keeps a video that was never probed apart from one whose probe found nothing, so the
            // difference survives a restart.
            if (!probed) {
                out << quint8(Probe::notProbed);
                continue;
            }
            if (!probed->found()) {
                out << quint8(Probe::none);
                continue;
            }
            const VideoMetadata& metadata = probed->metadata;
            out << quint8(Probe::found);
            // These five fields are read back in exactly this order.
            writeOptional(out, metadata.duration);
            writeOptional(out, metadata.durationSeconds);
            writeOptional(out, metadata.resolution);
            writeOptional(out, metadata.width);
            writeOptional(out, metadata.height);
        }
    }
    // After a write error commit() is not called, and the temporary file is discarded with the old
    // one untouched.
    return out.status() == QDataStream::Ok && file.commit();
}

Contents read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Read at once: the stream's many small reads cost more through a file.
    const QByteArray bytes = file.readAll();
    QDataStream in(bytes);
    in.setVersion(streamVersion);
    in.setByteOrder(QDataStream::LittleEndian);
    quint32 fileMagic = 0, fileVersion = 0, folderCount = 0, videos = 0;
    in >> fileMagic >> fileVersion >> folderCount >> videos;
    // A foreign file or another version counts as nothing remembered, just like a missing file.
    if (in.status() != QDataStream::Ok || fileMagic != magic || fileVersion != version)
        return {};
    Contents contents;
    // Each video takes more than 20 bytes of the file.
    contents.probes.reserve(std::min<qsizetype>(videos, bytes.size() / 20));
    QStringList extensions;
    // A damaged folder count does no harm to the loop, which returns at the first read past the
    // end.
    for (quint32 f = 0; f < folderCount; ++f) {
        const QString folder = readText(in, bytes);
        quint32 entryCount = 0;
        in >> entryCount;
        if (in.status() != QDataStream::Ok || folder.isEmpty())
            return {};
        // The root folder already ends in a slash: "/" and "a.mkv" give "/a.mkv", not "//a.mkv".
        const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
        // For example, a count of 4,000,000,000 in a file of 2,000 bytes reserves room for 100
        // entries.
        QList<LocalVideoEntry> entries;
        // Bounded by what the file can hold, so a damaged count cannot ask for much.
        entries.reserve(std::min<qsizetype>(entryCount, bytes.size() / 20));
        for (quint32 e = 0; e < entryCount; ++e) {
            LocalVideoEntry entry;
            qint64 modifiedMs = 0;
            quint8 probe = 0;
            entry.name = readText(in, bytes);
            in >> entry.sizeBytes >> modifiedMs >> probe;
            // An empty name would make the path the folder itself, and a slash would place the
            // video in another folder.
            if (in.status() != QDataStream::Ok || entry.name.isEmpty() || entry.name.contains(u'/'))
                return {};
            entry.path = prefix + entry.name;
            entry.id = entry.path;
            entry.folder = folder;
            entry.extension = extensionOf(entry.name, extensions);
            entry.modified = QDateTime::fromMSecsSinceEpoch(modifiedMs, Qt::UTC);
            ProbedMetadata probed;
            // The enum has a fixed underlying type, so casting an unknown byte is valid and ends
            // up in the default case.
            switch (Probe(probe)) {
            case Probe::notProbed:
                break;
            case Probe::none:
                probed.status = ProbedMetadata::Status::none;
                break;
            case Probe::found:
                probed.status = ProbedMetadata::Status::found;
                probed.metadata.duration = readOptional<QString>(in);
                probed.metadata.durationSeconds = readOptional<int>(in);
                probed.metadata.resolution = readOptional<QString>(in);
                probed.metadata.width = readOptional<qint64>(in);
                probed.metadata.height = readOptional<qint64>(in);
                RememberedProbes::applyMetadata(entry, probed.metadata);
                break;
            default:
                return {};
            }
            // Catches a file cut off inside the optional fields before anything of this video is
            // stored.
            if (in.status() != QDataStream::Ok)
                return {};
            // Size and time go in with the result because they describe the file as it was when
            // probed.
            if (probed.status != ProbedMetadata::Status::unknown)
                contents.probes.insert(entry.path, {entry.sizeBytes, modifiedMs, probed});
            // Comes last, as the insert above still needs the path that this move takes away.
            entries.append(std::move(entry));
        }
        // Sorted again here, so the order of entries in the file does not matter.
        contents.folders.append(FolderVideos::sorted(folder, std::move(entries)));
    }
    return contents;
}

} // namespace LibraryMemoryFile
