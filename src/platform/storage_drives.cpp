/*
 * Builds the drive list from the kernel's mount table. probe reads the table, parseMountTable
 * extracts the decoded mount points, and fromMountPoints keeps those whose label agrees with what
 * driveOf gives for files below them. probe then drops the drives whose root is not a directory at
 * that moment.
 */
#include "platform/storage_drives.h"

#include "models/formatting.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace StorageDrives {
namespace {

const QString rootLabel = QStringLiteral("/");

// Turns a backslash and three octal digits into one byte: "\040" is 32, a space. Anything else,
// such as a value of 256 or more ("\400"), is copied unchanged.
QByteArray unescapeMountField(const QByteArray& field) {
    QByteArray text;
    text.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok && code < 256) {
                text.append(char(code));
                // Skips the three digits; the loop's own increment steps past the backslash.
                i += 3;
                continue;
            }
        }
        text.append(field[i]);
    }
    return text;
}

bool isVolumeLocation(const QString& mountPoint) {
    return mountPoint.startsWith(QLatin1String("/media/")) ||
           mountPoint.startsWith(QLatin1String("/run/media/")) ||
           mountPoint.startsWith(QLatin1String("/mnt/"));
}

} // namespace

std::optional<QString> driveOf(const QString& path) {
    if (auto drive = Formatting::extractDriveLetter(path))
        return drive;
    if (path.startsWith(u'/'))
        return rootLabel;
    return std::nullopt;
}

QList<StorageDrive> fromMountPoints(const QStringList& mountPoints) {
    QList<StorageDrive> drives{{rootLabel, rootLabel}};
    for (const QString& mountPoint : mountPoints) {
        // Without its trailing slash the last section of the path is the volume name. The root "/"
        // becomes empty here and is skipped, as it is already in the list.
        const QString path = mountPoint.endsWith(u'/') ? mountPoint.chopped(1) : mountPoint;
        if (!isVolumeLocation(path))
            continue;
        // The label the cards show for videos anywhere below the mount point.
        const auto label = driveOf(path + QStringLiteral("/v"));
        // The label must equal the mount folder's name both directly below the mount point and one
        // folder deeper; otherwise videos in subfolders would carry a different label from their
        // drive.
        if (!label || label->isEmpty() || *label != path.section(u'/', -1) ||
            driveOf(path + QStringLiteral("/f/v")) != label)
            continue;
        if (std::none_of(drives.cbegin(), drives.cend(),
                         [&](const StorageDrive& d) { return d.label == *label; }))
            drives.append({*label, path});
    }
    return drives;
}

QStringList parseMountTable(const QByteArray& table) {
    QStringList mountPoints;
    for (const QByteArray& line : table.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        // The mount point is the second field, as in "/dev/sdb1 /media/usb vfat rw 0 0"; the empty
        // piece after the last newline has too few fields and is skipped.
        if (fields.size() >= 2)
            mountPoints.append(QFile::decodeName(unescapeMountField(fields[1])));
    }
    return mountPoints;
}

QList<StorageDrive> probe() {
    QFile mounts(QStringLiteral("/proc/self/mounts"));
    // A table that cannot be opened counts as empty, which leaves the root as the only candidate.
    const QStringList mountPoints =
        mounts.open(QIODevice::ReadOnly) ? parseMountTable(mounts.readAll()) : QStringList();
    QList<StorageDrive> drives = fromMountPoints(mountPoints);
    drives.removeIf([](const StorageDrive& drive) { return !QFileInfo(drive.rootPath).isDir(); });
    return drives;
}

} // namespace StorageDrives
