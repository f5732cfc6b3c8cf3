/*
 * Walks a folder tree with one iterator and turns each file that passes the link, extension and
 * size tests into a PlaylistAddition keyed by its absolute path.
 */
#include "folder_video_scan.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

namespace {
// The limit is inclusive: a file of 102400 bytes is kept, one of 102399 is dropped.
constexpr qint64 kMinimumBytes = 102400;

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
    // Unreadable folders are skipped by the iterator rather than ending the walk.
    QDirIterator walk(path, QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        walk.next();
        const QFileInfo file = walk.fileInfo();
        // QFileInfo::isFile() looks through a link to its target, so links need a test of their
        // own.
        if (file.isSymLink() || !file.isFile())
            continue;
        // The set holds lower-case names without the dot, so Clip.MP4 is looked up as mp4.
        if (!videoExtensions().contains(file.suffix().toLower()) || file.size() < kMinimumBytes)
            continue;
        entries.append(
            {.sourceKey = file.absoluteFilePath(), .thumbnail = {}, .title = file.completeBaseName()});
    }
    return entries;
}
