#pragma once

#include "models/local_video_entry.h"
#include "services/thumbnails/video_metadata.h"

#include <QHash>
#include <QList>
#include <QString>

// What probing each video file told (its metadata, or that it gives none), kept
// with the size and modification time the file had then: a record counts only
// while the file still has both, so a changed or replaced file is probed again.
class RememberedProbes {
public:
    struct Record {
        qint64 sizeBytes = 0;
        qint64 modifiedMs = 0;
        ProbedMetadata probed;
    };

    // The record of the entry's file as it is now, or none.
    const ProbedMetadata* find(const LocalVideoEntry& entry) const;
    // An unknown answer is not remembered.
    void remember(const LocalVideoEntry& entry, const ProbedMetadata& probed);
    void insert(const QString& path, const Record& record) { _byPath.insert(path, record); }
    void reserve(qsizetype records) { _byPath.reserve(records); }
    // Gives the entries the metadata remembered for them.
    void applyTo(QList<LocalVideoEntry>& entries) const;
    // The remembered metadata of `entry`, when there is any.
    static void applyMetadata(LocalVideoEntry& entry, const VideoMetadata& metadata);

    qsizetype size() const { return _byPath.size(); }

private:
    QHash<QString, Record> _byPath;
};
