#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// One line of a playlist run: a JSON object that yt-dlp prints per entry (see
// kTemplate). Each line stands on its own, so a stray line is dropped without
// shifting the entries after it. Fields are cleaned of control characters and
// kept within their limits; a field that is missing, null or "NA" reads as empty.
struct PlaylistRecord {
    // The "--print" template of every playlist run.
    static const QString kTemplate;
    static constexpr qsizetype kMaxIdLength = 256;
    static constexpr qsizetype kMaxTitleLength = 500;
    static constexpr qsizetype kMaxUrlLength = 2048;

    QString playlistId;
    QString playlistTitle;
    QString playlistThumbnail;
    QString videoId;
    QString title;
    QString thumbnail;

    // The record on `line`, or none when the line is not one JSON object or an id
    // is longer than kMaxIdLength. Titles longer than kMaxTitleLength are cut; a
    // longer address reads as empty.
    static std::optional<PlaylistRecord> read(const QByteArray& line);
};
