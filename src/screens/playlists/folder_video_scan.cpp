/*
 * Collects the videos below a folder as playlist entries ready to be stored. The tree is walked
 * once, each file is filtered by link, extension and size, and the hits are gathered with a sort
 * key, ordered, and only then turned into entries whose source key is the absolute path.
 */
#include "folder_video_scan.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <tuple>
#include <vector>

namespace {
constexpr qint64 kMinimumBytes = 102400;

// Entries are lower-case and without a dot, because they are compared with the lower-cased suffix.
// The set is built once, at first use.
const QSet<QString>& videoExtensions() {
    static const QSet<QString> extensions{
        QStringLiteral("mp4"),  QStringLiteral("mkv"),  QStringLiteral("avi"),  QStringLiteral("mov"),
        QStringLiteral("webm"), QStringLiteral("flv"),  QStringLiteral("wmv"),  QStringLiteral("m4v"),
        QStringLiteral("mpg"),  QStringLiteral("mpeg"), QStringLiteral("3gp"),  QStringLiteral("ogv"),
        QStringLiteral("vob"),  QStringLiteral("mts"),  QStringLiteral("m2ts"), QStringLiteral("divx"),
        QStringLiteral("asf"),  QStringLiteral("rm"),   QStringLiteral("rmvb")};
    return extensions;
}
} // namespace

QList<PlaylistAddition> scanFolderRecursive(const QString& path) {
    QList<PlaylistAddition> entries;
    if (!QFileInfo(path).isDir())
        return entries;
    // The listing comes in whatever order the file system keeps; the videos are
    // put in the library's name order (file name, lower-cased), paths breaking ties.
    struct Found {
        QByteArray nameKey;
        QString path;
        QString title;
    };
    std::vector<Found> found;
    // Unreadable folders are skipped by the iterator rather than ending the walk.
    QDirIterator walk(path, QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        walk.next();
        const QFileInfo file = walk.fileInfo();
        if (file.isSymLink() || !file.isFile())
            continue;
        // Only the part after the last dot counts: "Trip.day1.MP4" is looked up as "mp4" and later
        // titled "Trip.day1". A file of exactly 102400 bytes is kept, one of 102399 is not.
        if (!videoExtensions().contains(file.suffix().toLower()) || file.size() < kMinimumBytes)
            continue;
        found.push_back(
            {file.fileName().toLower().toUtf8(), file.absoluteFilePath(), file.completeBaseName()});
    }
    // The path makes the order of files with equal names in different folders the same on every
    // scan.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return std::tie(a.nameKey, a.path) < std::tie(b.nameKey, b.path);
    });
    entries.reserve(qsizetype(found.size()));
    for (const Found& file : found)
        entries.append({.sourceKey = file.path, .thumbnail = {}, .title = file.title});
    return entries;
}
