#pragma once

#include "models/local_video_entry.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

// The videos found in one listed directory, sorted by name ignoring case.
struct FolderVideos {
    QString folder;
    QList<LocalVideoEntry> entries;
    // The lower-cased UTF-8 names the entries are sorted by, in entry order, each
    // followed by a NUL byte. Made once here so that the sorted index of all held
    // videos can be merged without lower-casing names again.
    QByteArray sortKeys;

    // The entries sorted by their lower-cased names (byte order of UTF-8, which is
    // code point order; equal names keep their order), with their keys.
    static FolderVideos sorted(const QString& folder, QList<LocalVideoEntry> entries);
};

// What a scan worker is started with.
struct ScanRequest {
    QStringList roots;
    QStringList videoExtensions;    // lower-case, without the dot
    QStringList skipDirectoryNames; // compared exactly with a subdirectory's name
    // The system's root folder and the system trees at its top that the walk leaves
    // out there (compared exactly with the names of the root's own subdirectories).
    QString systemRoot = QStringLiteral("/");
    QStringList systemTreeNames;
    // The folders held before this walk. One the walk lists without videos is
    // reported with an empty list; one it finds gone is reported in `gone`.
    QStringList heldFolders;
};

// Sent while walking. `results` holds the folders finished since the previous
// message, so that merging stays proportional to what changed (a held folder
// that now has no videos comes with an empty list), and `gone` the held folders
// found missing since then; the counters are totals of the whole scan so far.
struct ScanProgress {
    QList<FolderVideos> results;
    QStringList gone;
    qint64 directoriesEntered = 0;
    qint64 videosFound = 0;
    qint64 totalBytes = 0;
};

// Sent once the last root is walked: the remaining folders and the final counters.
struct ScanComplete : ScanProgress {};
