#pragma once

#include "models/video_source_type.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <optional>

struct LocalVideoEntry;

// The in-memory record of one video that screens, the root and the player pass
// around. Two items denote the same video when their ids are equal. The views see
// it as a value with the fields below; an item without an id stands for no video.
struct VideoItem {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    // VideoSourceType as an integer.
    Q_PROPERTY(int sourceType READ sourceTypeValue)
    // Absent optional fields read as empty texts, absent times as invalid dates.
    Q_PROPERTY(QString path READ pathText)
    Q_PROPERTY(QString fileName READ fileNameText)
    Q_PROPERTY(QString duration READ durationText)
    Q_PROPERTY(QString resolution READ resolutionText)
    Q_PROPERTY(QString fileSize READ fileSizeText)
    Q_PROPERTY(QString thumbnailPath READ thumbnailPathText)
    Q_PROPERTY(double progress MEMBER progress)
    Q_PROPERTY(bool completed MEMBER completed)
    Q_PROPERTY(QDateTime lastPlayed READ lastPlayedTime)
    Q_PROPERTY(QDateTime addedDate READ addedDateTime)
    Q_PROPERTY(QDateTime lastModified READ lastModifiedTime)
    Q_PROPERTY(QString driveLetter READ driveLetterText)

public:
    QString id; // local path, online URL, "pl_" + YouTube id, or a stored source key
    QString title;
    VideoSourceType sourceType = VideoSourceType::local;
    std::optional<QString> path; // local file path or the online URL to play
    std::optional<QString> fileName;
    std::optional<QString> duration; // display text
    std::optional<int> durationSeconds;
    std::optional<QString> resolution;
    std::optional<qint64> fileSizeBytes;
    std::optional<QString> format;
    std::optional<QString> thumbnailPath; // local file or URL
    double progress = 0.0;                // 0.0–1.0
    bool completed = false;
    std::optional<QDateTime> lastWatched;
    std::optional<QDateTime> lastPlayed;
    std::optional<QDateTime> addedDate;
    std::optional<QDateTime> lastModified;
    std::optional<QString> driveLetter;

    static VideoItem fromLocalEntry(const LocalVideoEntry& entry);

    // fileSizeBytes as display text ("1.5 MB"), or none.
    std::optional<QString> fileSize() const;
    // The key of the video in the database: the path when there is one, else the id.
    QString sourceKey() const { return path.value_or(id); }

    int sourceTypeValue() const { return int(sourceType); }
    QString pathText() const { return path.value_or(QString()); }
    QString fileNameText() const { return fileName.value_or(QString()); }
    QString durationText() const { return duration.value_or(QString()); }
    QString resolutionText() const { return resolution.value_or(QString()); }
    QString fileSizeText() const { return fileSize().value_or(QString()); }
    QString thumbnailPathText() const { return thumbnailPath.value_or(QString()); }
    QDateTime lastPlayedTime() const { return lastPlayed.value_or(QDateTime()); }
    QDateTime addedDateTime() const { return addedDate.value_or(QDateTime()); }
    QDateTime lastModifiedTime() const { return lastModified.value_or(QDateTime()); }
    QString driveLetterText() const { return driveLetter.value_or(QString()); }

    friend bool operator==(const VideoItem& a, const VideoItem& b) { return a.id == b.id; }
};
