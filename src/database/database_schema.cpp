/*
 * Holds the SQL for the library's tables and indexes and runs it either as a whole for a new file
 * or as the steps an older file lacks. Both paths draw on the same statement constants. Neither
 * sets the schema version: DatabaseService does that after them in the same transaction, so a
 * failing statement undoes the whole change. The service also compares the table and column names
 * of a current file with those create() makes in memory, so both paths must end with the same
 * names.
 */
#include "database/database_schema.h"

#include "database/sqlite_connection.h"

namespace DatabaseSchema {
namespace {

// The other tables refer to a video by id, and AUTOINCREMENT keeps the id of a deleted video from
// being given to a later one. A second row with the same source_key is refused.
const QString kVideos = QStringLiteral("CREATE TABLE videos ("
                                       "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                       "source_key TEXT NOT NULL UNIQUE, "
                                       "video_type TEXT NOT NULL, "
                                       "source_platform TEXT, "
                                       "title TEXT NOT NULL, "
                                       "file_path TEXT, "
                                       "source_url TEXT, "
                                       "thumbnail_path TEXT, "
                                       "duration_seconds INTEGER, "
                                       "resolution TEXT, "
                                       "file_size INTEGER, "
                                       "format TEXT, "
                                       "created_at TEXT DEFAULT CURRENT_TIMESTAMP)");

// The primary key is the video itself, so there is one row per video and repeated plays can only
// be counted in play_count. The cascade works only while foreign_keys is on, which DatabaseService
// sets for its connection.
const QString kPlaybackHistory =
    QStringLiteral("CREATE TABLE playback_history ("
                   "video_id INTEGER PRIMARY KEY REFERENCES videos(id) ON DELETE CASCADE, "
                   "played_at TEXT DEFAULT CURRENT_TIMESTAMP, "
                   "play_count INTEGER DEFAULT 1, "
                   "completed_at TEXT)");

// A table name cannot be bound as a parameter, so it is pasted in unquoted; pass only fixed, plain
// identifiers.
QString videoListTable(const char* name) {
    return QStringLiteral("CREATE TABLE %1 ("
                          "video_id INTEGER PRIMARY KEY REFERENCES videos(id) ON DELETE CASCADE, "
                          "added_at TEXT DEFAULT CURRENT_TIMESTAMP)")
        .arg(QLatin1String(name));
}

// progress is on a scale of 0 to 100, as the repository's limit of 95 shows. The table does not
// tie it to position and duration, so whoever writes a row must keep the three consistent.
const QString kContinueWatching =
    QStringLiteral("CREATE TABLE continue_watching ("
                   "video_id INTEGER PRIMARY KEY REFERENCES videos(id) ON DELETE CASCADE, "
                   "position_seconds INTEGER NOT NULL, "
                   "duration_seconds INTEGER NOT NULL, "
                   "progress REAL NOT NULL, "
                   "last_watched TEXT DEFAULT CURRENT_TIMESTAMP)");

const QString kSettings = QStringLiteral("CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT)");

// `playlists` as it was created before `source_type` existed.
const QString kPlaylistsWithoutSourceType = QStringLiteral("CREATE TABLE playlists ("
                                                           "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                                           "youtube_playlist_id TEXT NOT NULL UNIQUE, "
                                                           "title TEXT NOT NULL, "
                                                           "thumbnail TEXT, "
                                                           "total_videos INTEGER, "
                                                           "created_at TEXT DEFAULT CURRENT_TIMESTAMP, "
                                                           "updated_at TEXT DEFAULT CURRENT_TIMESTAMP)");

// Here source_type stands before created_at, but in an upgraded file ALTER TABLE has put it last,
// so read these columns by name and not by position.
const QString kPlaylists = QStringLiteral("CREATE TABLE playlists ("
                                          "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                          "youtube_playlist_id TEXT NOT NULL UNIQUE, "
                                          "title TEXT NOT NULL, "
                                          "thumbnail TEXT, "
                                          "total_videos INTEGER, "
                                          "source_type TEXT NOT NULL DEFAULT 'YOUTUBE', "
                                          "created_at TEXT DEFAULT CURRENT_TIMESTAMP, "
                                          "updated_at TEXT DEFAULT CURRENT_TIMESTAMP)");

// The same video may appear twice in a playlist, but a position may not. SQLite checks this row by
// row: to swap positions 3 and 4, one row must first move to an unused number.
const QString kPlaylistVideos =
    QStringLiteral("CREATE TABLE playlist_videos ("
                   "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                   "playlist_id INTEGER NOT NULL REFERENCES playlists(id) ON DELETE CASCADE, "
                   "youtube_video_id TEXT NOT NULL, "
                   "title TEXT NOT NULL, "
                   "thumbnail TEXT, "
                   "position INTEGER NOT NULL, "
                   "UNIQUE(playlist_id, position))");

// One row per playlist. Deleting the current entry keeps the row with current_video_id NULL and
// playback_position unchanged; deleting the playlist removes it.
const QString kPlaylistProgress =
    QStringLiteral("CREATE TABLE playlist_progress ("
                   "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                   "playlist_id INTEGER NOT NULL UNIQUE REFERENCES playlists(id) ON DELETE CASCADE, "
                   "current_video_id INTEGER REFERENCES playlist_videos(id) ON DELETE SET NULL, "
                   "playback_position INTEGER NOT NULL DEFAULT 0, "
                   "last_opened TEXT DEFAULT CURRENT_TIMESTAMP)");

// SQLite does not act on expires_at: an expired row stays, and still blocks a plain insert of the
// same url, until a query removes or replaces it.
const QString kUrlCache = QStringLiteral("CREATE TABLE url_cache ("
                                         "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                         "url TEXT NOT NULL UNIQUE, "
                                         "video_url TEXT NOT NULL, "
                                         "audio_url TEXT, "
                                         "cached_at TEXT DEFAULT CURRENT_TIMESTAMP, "
                                         "expires_at TEXT)");

const QString kMetadataCache = QStringLiteral("CREATE TABLE metadata_cache ("
                                              "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                              "url TEXT NOT NULL UNIQUE, "
                                              "title TEXT, "
                                              "thumbnail_url TEXT, "
                                              "duration_seconds INTEGER, "
                                              "cached_at TEXT DEFAULT CURRENT_TIMESTAMP, "
                                              "expires_at TEXT)");

// The updated_at default applies only on insert; an UPDATE has to set the time itself.
const QString kPlaybackPrefs =
    QStringLiteral("CREATE TABLE playback_prefs ("
                   "video_id INTEGER PRIMARY KEY REFERENCES videos(id) ON DELETE CASCADE, "
                   "subtitle_file TEXT, "
                   "subtitle_offset_ms INTEGER NOT NULL DEFAULT 0, "
                   "subtitle_settings TEXT, "
                   "audio_track_id TEXT, "
                   "updated_at TEXT DEFAULT CURRENT_TIMESTAMP)");

const QString kIxVideosType = QStringLiteral("CREATE INDEX ix_videos_type ON videos(video_type)");
const QString kIxHistoryPlayedAt =
    QStringLiteral("CREATE INDEX ix_history_played_at ON playback_history(played_at DESC)");
// Matches the newest-first order that ContinueWatchingRepository::entries() asks for.
const QString kIxContinueLast =
    QStringLiteral("CREATE INDEX ix_continue_last ON continue_watching(last_watched DESC)");
const QString kIxPlaylistVideosId =
    QStringLiteral("CREATE INDEX ix_playlist_videos_id ON playlist_videos(playlist_id)");
const QString kIxUrlCacheExpires =
    QStringLiteral("CREATE INDEX ix_url_cache_expires ON url_cache(expires_at)");
const QString kIxMetadataCacheExpires =
    QStringLiteral("CREATE INDEX ix_metadata_cache_expires ON metadata_cache(expires_at)");

// An exception from exec() ends the loop with the earlier statements already run; the caller's
// transaction takes them back.
void run(SqliteConnection& db, const QStringList& statements) {
    for (const QString& sql : statements)
        db.exec(sql);
}

} // namespace

// An index can only be created once its table exists, so the indexes must stay behind the tables.
QStringList creationStatements() {
    return {kVideos,
            kPlaybackHistory,
            videoListTable("favorites"),
            videoListTable("watch_later"),
            kContinueWatching,
            kSettings,
            kPlaylists,
            kPlaylistVideos,
            kPlaylistProgress,
            kUrlCache,
            kMetadataCache,
            kPlaybackPrefs,
            kIxVideosType,
            kIxHistoryPlayedAt,
            kIxContinueLast,
            kIxPlaylistVideosId,
            kIxUrlCacheExpires,
            kIxMetadataCacheExpires};
}

// Needs a file without these tables: the statements have no IF NOT EXISTS, so a second call fails
// on the first one.
void create(SqliteConnection& db) {
    run(db, creationStatements());
}

// The steps are separate ifs, so a file enters at its own version and passes through all later
// ones. From version 4 it skips the playlist steps, then gets the caches, completed_at and
// playback_prefs. newVersion is ignored; the steps run to the newest schema.
void upgrade(SqliteConnection& db, int oldVersion, int /*newVersion*/) {
    // Version 1 is not converted: its tables are dropped with their rows. The old favorites has to
    // go because create() makes a table of that name. create() already yields the current schema,
    // so the return keeps the later steps from adding the same tables again.
    if (oldVersion <= 1) {
        for (const char* table :
             {"watch_history", "scene_bookmarks", "reviews", "favorites", "movies", "users"})
            db.exec(QStringLiteral("DROP TABLE IF EXISTS ") + QLatin1String(table));
        create(db);
        return;
    }
    // Uses the old form of playlists because the next step adds source_type; with kPlaylists that
    // ALTER would fail on a duplicate column.
    if (oldVersion < 3)
        run(db, {kPlaylistsWithoutSourceType, kPlaylistVideos, kPlaylistProgress, kIxPlaylistVideosId});
    // SQLite accepts a new NOT NULL column only with a non-null default, which existing playlists
    // then take as their value.
    if (oldVersion < 4)
        db.exec(
            QStringLiteral("ALTER TABLE playlists ADD COLUMN source_type TEXT NOT NULL DEFAULT 'YOUTUBE'"));
    // These constants also describe the current schema. If one gains a column in a later version,
    // this step needs a copy of the old form, as playlists has, or the later ALTER fails here.
    if (oldVersion < 5)
        run(db, {kUrlCache, kMetadataCache, kIxUrlCacheExpires, kIxMetadataCacheExpires});
    // Rows already in the history get NULL here.
    if (oldVersion < 6)
        db.exec(QStringLiteral("ALTER TABLE playback_history ADD COLUMN completed_at TEXT"));
    // A further step goes below this one, together with a higher kVersion and the same change in
    // creationStatements().
    if (oldVersion < 7)
        db.exec(kPlaybackPrefs);
}

} // namespace DatabaseSchema
