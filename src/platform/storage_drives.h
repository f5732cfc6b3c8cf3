#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A drive the library can scan and filter by. On Linux the drives are the root
// file system, labelled "/", and the mounted volumes, labelled by their volume
// name as the video cards show it.
struct StorageDrive {
    QString label;
    QString rootPath;

    bool operator==(const StorageDrive&) const = default;
};

namespace StorageDrives {

// The drive label of a path: what Formatting::extractDriveLetter shows on a card
// ("D:", or a volume name), else "/" for any other absolute path; none for a
// relative path.
std::optional<QString> driveOf(const QString& path);

// "/" first, then every volume mounted at /media/<user>/<name>, /media/<name>,
// /run/media/<user>/<name> or /mnt/<name> whose videos driveOf labels with that
// name, so that a drive's label is the one its videos carry (a volume at
// /media/<other user>/<name> or /media/<user> is left to "/"). Labels are unique
// (the first mount wins).
QList<StorageDrive> fromMountPoints(const QStringList& mountPoints);

// Mount points of a mount table in the /proc/self/mounts format, with octal
// escapes ("\040" for a space) decoded.
QStringList parseMountTable(const QByteArray& table);

// The drives of this computer that exist as directories now.
QList<StorageDrive> probe();

} // namespace StorageDrives
