/*
 * Converts rows of the library tables to typed structs and back. Reading goes through RowReader,
 * which accepts a value only in its expected type, so a column that holds something else raises
 * RowTypeError instead of being quietly converted. One template function per table lists its
 * columns and defaults, and both fromMap() overloads call it, so they cannot drift apart. Writing
 * goes through RowWriter, whose map either omits an absent optional or carries it as NULL; which
 * of the two a toMap() picks decides whether saving the row can clear a column.
 */
#include "database/db_models.h"

#include "models/iso_time.h"

#include <limits>

namespace {

// An invalid QVariant holds nothing at all and a null one has a type but no value; the readers
// treat the two alike.
bool isAbsent(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

// The value when it holds an integer that fits in 64 signed bits.
std::optional<qint64> asInteger(const QVariant& v) {
    // Decides on the stored type, because QVariant's own conversion is lenient: toLongLong() would
    // turn the text "12" into 12 and the real 3.7 into 4.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return v.toLongLong();
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        // 9223372036854775807 still passes; one more would wrap to a negative number, so it counts
        // as no integer.
        if (v.toULongLong() <= quint64(std::numeric_limits<qint64>::max()))
            return v.toLongLong();
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// Words the found type for RowTypeError messages. Types without a case show Qt's name, so an
// unsigned value too large for asInteger() is reported as "qulonglong".
const char* typeWord(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QString:
        return "text";
    case QMetaType::Double:
    case QMetaType::Float:
        return "a real";
    case QMetaType::QByteArray:
        return "a blob";
    case QMetaType::Bool:
        return "a boolean";
    default:
        return v.typeName();
    }
}

// Reads the typed values of one row of `table`; a value of the wrong type, or a
// missing required value, throws RowTypeError naming the column.
template <typename Source> // SqlRow or SqlRowView
class RowReader {
public:
    // Keeps only a reference to the row and the table name's pointer, so both must outlive the
    // reader. The read functions below use it as a local and pass a string literal.
    RowReader(const Source& source, const char* table)
        : _source(source)
        , _table(table) {}

    std::optional<qint64> optionalInt(const char* key) const {
        const QVariant v = value(key);
        if (isAbsent(v))
            return std::nullopt;
        // Tests whether an integer was found, not its value, so a stored 0 is returned like any
        // other.
        if (const auto integer = asInteger(v))
            return integer;
        fail(key, "an integer", v);
    }

    qint64 requiredInt(const char* key) const {
        // A wrong type already throws inside optionalInt(), so missing() is reached only for an
        // absent value and the two errors stay distinct.
        const auto v = optionalInt(key);
        if (!v)
            missing(key);
        return *v;
    }

    std::optional<QString> optionalText(const char* key) const {
        const QVariant v = value(key);
        if (isAbsent(v))
            return std::nullopt;
        // Numbers and blobs are refused here, although QVariant could turn them into a string.
        if (v.typeId() != QMetaType::QString)
            fail(key, "text", v);
        return v.toString();
    }

    QString requiredText(const char* key) const {
        auto v = optionalText(key);
        if (!v)
            missing(key);
        // Moves the string out of the local optional instead of copying it, which is why `v` is
        // not const.
        return *std::move(v);
    }

    // Any number, made real.
    std::optional<double> optionalNumber(const char* key) const {
        const QVariant v = value(key);
        if (isAbsent(v))
            return std::nullopt;
        // Reals come first because asInteger() rejects them. An integer is widened afterwards, so
        // a stored 1 reads as 1.0.
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
            return v.toDouble();
        if (const auto integer = asInteger(v))
            return double(*integer);
        fail(key, "a number", v);
    }

    // A time stored as text; text that does not parse gives none.
    std::optional<QDateTime> time(const char* key) const {
        // Only unparsable text is forgiven; a number in a time column still throws, from
        // optionalText().
        const auto text = optionalText(key);
        return text ? IsoTime::parse(*text) : std::nullopt;
    }

private:
    QVariant value(const char* key) const { return _source.value(QLatin1String(key)); }

    // Being [[noreturn]] lets the readers end on this call without a return value. A blob in a
    // title gives "videos.title: expected text, found a blob".
    [[noreturn]] void fail(const char* key, const char* expected, const QVariant& v) const {
        throw RowTypeError(std::string(_table) + "." + key + ": expected " + expected + ", found " +
                           typeWord(v));
    }
    [[noreturn]] void missing(const char* key) const {
        throw RowTypeError(std::string(_table) + "." + key + ": a value is required");
    }

    const Source& _source;
    const char* _table;
};

// Builds a map for an insert or update; optional values are written only when present.
class RowWriter {
public:
    template <typename T> RowWriter& set(const char* key, const T& value) {
        _map.insert(QLatin1String(key), QVariant::fromValue(value));
        return *this;
    }
    // An absent value leaves no key behind, so the map cannot say that a column should be emptied;
    // setOrNull() is the one that can.
    template <typename T> RowWriter& setIfPresent(const char* key, const std::optional<T>& value) {
        if (value)
            set(key, *value);
        return *this;
    }
    RowWriter& setTimeIfPresent(const char* key, const std::optional<QDateTime>& value) {
        // Stored as text because time() accepts nothing else; a QDateTime put in the map directly
        // would fail to read back.
        if (value)
            set(key, IsoTime::toUtcText(*value));
        return *this;
    }
    // Writes the value, or NULL when absent.
    template <typename T> RowWriter& setOrNull(const char* key, const std::optional<T>& value) {
        // The key is kept with an invalid QVariant, which isAbsent() recognises, so the map reads
        // back as an absent value.
        _map.insert(QLatin1String(key), value ? QVariant::fromValue(*value) : QVariant());
        return *this;
    }
    // Returned by value, since the toMap() chains call it on a temporary writer that is gone at
    // the end of the statement.
    SqlRow map() const { return _map; }

private:
    SqlRow _map;
};

template <typename Source> VideoRow readVideoRow(const Source& source) {
    const RowReader r(source, "videos");
    // Designated initialisers must keep the order of the struct's members. They also run in that
    // order, so with several bad columns the error names the first one listed.
    return VideoRow{
        .id = r.optionalInt("id"),
        .sourceKey = r.requiredText("source_key"),
        .videoType = r.requiredText("video_type"),
        .sourcePlatform = r.optionalText("source_platform"),
        .title = r.requiredText("title"),
        .filePath = r.optionalText("file_path"),
        .sourceUrl = r.optionalText("source_url"),
        .thumbnailPath = r.optionalText("thumbnail_path"),
        .durationSeconds = r.optionalInt("duration_seconds"),
        .resolution = r.optionalText("resolution"),
        .fileSize = r.optionalInt("file_size"),
        .format = r.optionalText("format"),
        .createdAt = r.time("created_at"),
    };
}
} // namespace

VideoRow VideoRow::fromMap(const SqlRow& map) {
    return readVideoRow(map);
}

VideoRow VideoRow::fromMap(const SqlRowView& row) {
    return readVideoRow(row);
}

// A `created_at` that did not parse on reading is absent here and is left out of the map, not
// written as NULL.
SqlRow VideoRow::toMap() const {
    return RowWriter()
        .setIfPresent("id", id)
        .set("source_key", sourceKey)
        .set("video_type", videoType)
        .setIfPresent("source_platform", sourcePlatform)
        .set("title", title)
        .setIfPresent("file_path", filePath)
        .setIfPresent("source_url", sourceUrl)
        .setIfPresent("thumbnail_path", thumbnailPath)
        .setIfPresent("duration_seconds", durationSeconds)
        .setIfPresent("resolution", resolution)
        .setIfPresent("file_size", fileSize)
        .setIfPresent("format", format)
        .setTimeIfPresent("created_at", createdAt)
        .map();
}

// Without `newId` the copy keeps its id; this method cannot remove one.
VideoRow VideoRow::copyWith(std::optional<qint64> newId) const {
    VideoRow copy = *this;
    if (newId)
        copy.id = newId;
    return copy;
}

namespace {
template <typename Source> PlaylistRow readPlaylistRow(const Source& source) {
    const RowReader r(source, "playlists");
    // An absent `source_type` becomes "YOUTUBE", and toMap() then writes that default out
    // explicitly.
    return PlaylistRow{
        .id = r.optionalInt("id"),
        .youtubePlaylistId = r.requiredText("youtube_playlist_id"),
        .title = r.requiredText("title"),
        .thumbnail = r.optionalText("thumbnail"),
        .totalVideos = r.optionalInt("total_videos"),
        .sourceType = r.optionalText("source_type").value_or(QStringLiteral("YOUTUBE")),
        .createdAt = r.time("created_at"),
        .updatedAt = r.time("updated_at"),
    };
}
} // namespace

PlaylistRow PlaylistRow::fromMap(const SqlRow& map) {
    return readPlaylistRow(map);
}

PlaylistRow PlaylistRow::fromMap(const SqlRowView& row) {
    return readPlaylistRow(row);
}

SqlRow PlaylistRow::toMap() const {
    return RowWriter()
        .setIfPresent("id", id)
        .set("youtube_playlist_id", youtubePlaylistId)
        .set("title", title)
        .setIfPresent("thumbnail", thumbnail)
        .setIfPresent("total_videos", totalVideos)
        .set("source_type", sourceType)
        .setTimeIfPresent("created_at", createdAt)
        .setTimeIfPresent("updated_at", updatedAt)
        .map();
}

// An unset change means "keep", so a thumbnail or count can be replaced but not cleared. The other
// members, `updatedAt` among them, are carried over unchanged.
PlaylistRow PlaylistRow::copyWith(const Changes& changes) const {
    PlaylistRow copy = *this;
    if (changes.id)
        copy.id = changes.id;
    if (changes.thumbnail)
        copy.thumbnail = changes.thumbnail;
    // Tests presence, so a total of 0 is applied.
    if (changes.totalVideos)
        copy.totalVideos = changes.totalVideos;
    return copy;
}

namespace {
template <typename Source> PlaylistVideoRow readPlaylistVideoRow(const Source& source) {
    const RowReader r(source, "playlist_videos");
    // `position` has no fallback: an absent one throws instead of passing for a genuine position
    // 0.
    return PlaylistVideoRow{
        .id = r.optionalInt("id"),
        .playlistId = r.requiredInt("playlist_id"),
        .youtubeVideoId = r.requiredText("youtube_video_id"),
        .title = r.requiredText("title"),
        .thumbnail = r.optionalText("thumbnail"),
        .position = r.requiredInt("position"),
    };
}
} // namespace

PlaylistVideoRow PlaylistVideoRow::fromMap(const SqlRow& map) {
    return readPlaylistVideoRow(map);
}

PlaylistVideoRow PlaylistVideoRow::fromMap(const SqlRowView& row) {
    return readPlaylistVideoRow(row);
}

SqlRow PlaylistVideoRow::toMap() const {
    return RowWriter()
        .setIfPresent("id", id)
        .set("playlist_id", playlistId)
        .set("youtube_video_id", youtubeVideoId)
        .set("title", title)
        .setIfPresent("thumbnail", thumbnail)
        .set("position", position)
        .map();
}

namespace {
template <typename Source> ContinueWatchingRow readContinueWatchingRow(const Source& source) {
    const RowReader r(source, "continue_watching");
    // Each default stands alone and progress is not derived from the other two: position 300 of
    // 600 with a NULL progress reads as 0.0, not as half watched.
    return ContinueWatchingRow{
        .videoId = r.requiredInt("video_id"),
        .positionSeconds = r.optionalInt("position_seconds").value_or(0),
        .durationSeconds = r.optionalInt("duration_seconds").value_or(0),
        .progress = r.optionalNumber("progress").value_or(0.0),
        .lastWatched = r.time("last_watched"),
    };
}
} // namespace

ContinueWatchingRow ContinueWatchingRow::fromMap(const SqlRow& map) {
    return readContinueWatchingRow(map);
}

ContinueWatchingRow ContinueWatchingRow::fromMap(const SqlRowView& row) {
    return readContinueWatchingRow(row);
}

// Defaults filled in on reading go out as real zeros; only an absent `last_watched` is left out of
// the map.
SqlRow ContinueWatchingRow::toMap() const {
    return RowWriter()
        .set("video_id", videoId)
        .set("position_seconds", positionSeconds)
        .set("duration_seconds", durationSeconds)
        .set("progress", progress)
        .setTimeIfPresent("last_watched", lastWatched)
        .map();
}

namespace {
template <typename Source> PlaybackPrefsRow readPlaybackPrefsRow(const Source& source) {
    const RowReader r(source, "playback_prefs");
    // The track id is text, so an integer stored in that column throws instead of being converted.
    return PlaybackPrefsRow{
        .videoId = r.requiredInt("video_id"),
        .subtitleFile = r.optionalText("subtitle_file"),
        .subtitleOffsetMs = r.optionalInt("subtitle_offset_ms").value_or(0),
        .subtitleSettings = r.optionalText("subtitle_settings"),
        .audioTrackId = r.optionalText("audio_track_id"),
    };
}
} // namespace

PlaybackPrefsRow PlaybackPrefsRow::fromMap(const SqlRow& map) {
    return readPlaybackPrefsRow(map);
}

PlaybackPrefsRow PlaybackPrefsRow::fromMap(const SqlRowView& row) {
    return readPlaybackPrefsRow(row);
}

// Absent choices are written as NULL, not omitted, so that dropping a subtitle file or audio track
// can replace the stored one. With setIfPresent() the map would not mention the column at all.
SqlRow PlaybackPrefsRow::toMap() const {
    return RowWriter()
        .set("video_id", videoId)
        .setOrNull("subtitle_file", subtitleFile)
        .set("subtitle_offset_ms", subtitleOffsetMs)
        .setOrNull("subtitle_settings", subtitleSettings)
        .setOrNull("audio_track_id", audioTrackId)
        .map();
}

// Both keys are set unconditionally, so a position of zero is in the map too.
SqlRow PlaylistProgressRow::toMap() const {
    return RowWriter().set("playlist_id", playlistId).set("playback_position", playbackPosition).map();
}
