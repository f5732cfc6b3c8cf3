#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// One video file found by the scanner.
struct LocalVideoEntry {
    QString id;     // the full path (same as path)
    QString name;   // last path component, with extension
    QString path;   // full path as the listing gave it
    QString folder; // the listed directory that holds it
    qint64 sizeBytes = 0;
    std::optional<QString> duration;
    std::optional<int> durationSeconds;
    std::optional<QString> resolution;
    QString extension; // lower-case, without the dot
    QDateTime modified;

    // The name without its last extension; a name whose only dot is its first
    // character (".hidden") stays whole.
    QString displayName() const {
        const qsizetype dot = name.lastIndexOf(u'.');
        return dot > 0 ? name.left(dot) : name;
    }

    bool operator==(const LocalVideoEntry&) const = default;
};
