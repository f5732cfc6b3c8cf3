/*
 * Exercises PlaylistRepository on the database that DatabaseFixture provides, awaiting every
 * repository call before the next one starts. A test builds playlists through the repository,
 * changes them, then reads them back as "key@position" strings, so order and numbering are
 * compared together. The rule behind the expectations is that positions run from 0 without gaps,
 * and that the playlist row's totalVideos and thumbnail follow its videos. Raw SQL through onDb is
 * kept for ageing a row, spoiling positions and counting tables.
 */
#include "database/playlist_repository.h"
#include "support/database_fixture.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

class PlaylistRepositoryTest : public DatabaseFixture {
protected:
    // The base SetUp has to run first, because the repository is built from the database it
    // prepares.
    void SetUp() override {
        DatabaseFixture::SetUp();
        playlists = std::make_unique<PlaylistRepository>(*database);
    }

    // The key also ends up in the title. It must differ between calls within a test, since a
    // repeated key makes createLocalPlaylist throw SqlError.
    qint64 newLocal(const QString& key) {
        return awaitTask(playlists->createLocalPlaylist("Mix " + key, key));
    }

    // value() throws when the lookup comes back empty, so a wrong id stops the test here instead
    // of yielding a blank row.
    PlaylistRow playlist(qint64 id) { return awaitTask(playlists->findById(id)).value(); }

    QList<PlaylistVideoRow> videosOf(qint64 id) {
        return awaitTask(playlists->getPlaylistWithVideos(id)).value().videos;
    }

    // "key@position" for each video, in position order.
    QStringList contents(qint64 id) {
        QStringList result;
        for (const PlaylistVideoRow& row : videosOf(id))
            result << QString("%1@%2").arg(row.youtubeVideoId).arg(row.position);
        return result;
    }

    // Held by pointer because it can only be constructed in SetUp, once the database exists.
    std::unique_ptr<PlaylistRepository> playlists;
};

} // namespace

TEST_F(PlaylistRepositoryTest, AddingAKeyTwiceKeepsOneRowAndTheFirstThumbnail) {
    const qint64 id = newLocal("k1");
    EXPECT_FALSE(playlist(id).thumbnail);
    EXPECT_TRUE(awaitTask(playlists->addVideoToPlaylist(id, "/v/a.mp4", QString("a.jpg"), "a")));
    // A key already in the playlist makes the add return false, and "other.jpg" must not replace
    // the stored thumbnail.
    EXPECT_FALSE(awaitTask(playlists->addVideoToPlaylist(id, "/v/a.mp4", QString("other.jpg"), "a")));
    EXPECT_TRUE(awaitTask(playlists->addVideoToPlaylist(id, "/v/b.mp4", QString("b.jpg"), "b")));
    // A video without a thumbnail is still added; the playlist keeps a.jpg because "a" stays at
    // position 0.
    EXPECT_TRUE(awaitTask(playlists->addVideoToPlaylist(id, "/v/c.mp4", std::nullopt, "c")));

    EXPECT_EQ(contents(id), QStringList({"/v/a.mp4@0", "/v/b.mp4@1", "/v/c.mp4@2"}));
    const PlaylistRow row = playlist(id);
    EXPECT_EQ(row.thumbnail, "a.jpg");
    EXPECT_EQ(row.totalVideos, 3);
    EXPECT_TRUE(row.isLocal());
    EXPECT_EQ(awaitTask(playlists->firstVideoSourceKey(id)), "/v/a.mp4");
}

TEST_F(PlaylistRepositoryTest, BulkAddSkipsKeysAlreadyPresentAndRepeated) {
    const qint64 id = newLocal("k1");
    awaitTask(playlists->addVideoToPlaylist(id, "b", std::nullopt, "B"));
    // Of these three items only one is new: "b" is stored already, and the second "a" repeats the
    // first. The result is therefore 1, and the title kept is "A", not "A again".
    const QList<PlaylistRepository::NewVideo> items{
        {"a", std::nullopt, "A"}, {"b", std::nullopt, "B"}, {"a", std::nullopt, "A again"}};
    EXPECT_EQ(awaitTask(playlists->addVideosToPlaylist(id, items)), 1);
    EXPECT_EQ(contents(id), QStringList({"b@0", "a@1"}));
    EXPECT_EQ(videosOf(id).at(1).title, "A");
    EXPECT_EQ(playlist(id).totalVideos, 2);
    EXPECT_EQ(awaitTask(playlists->addVideosToPlaylist(id, items)), 0);
    EXPECT_EQ(awaitTask(playlists->addVideosToPlaylist(id, {})), 0);
}

TEST_F(PlaylistRepositoryTest, BulkAddAfterAnImportWithRepeatedKeysStillAppendsAtTheEnd) {
    // An imported playlist may list the same video twice.
    const qint64 id = awaitTask(playlists->upsertPlaylist({.youtubePlaylistId = "PL1", .title = "Imported"}));
    // Unlike the add methods, insertPlaylistVideos keeps repeats, so "x" occupies positions 0 and
    // 1. The next add must go to 2; a position taken from the number of distinct keys would be 1
    // and clash with the second "x".
    awaitTask(playlists->insertPlaylistVideos(
        id, {{.youtubeVideoId = "x", .title = "X"}, {.youtubeVideoId = "x", .title = "X"}}));
    EXPECT_EQ(awaitTask(playlists->addVideosToPlaylist(id, {{"y", std::nullopt, "Y"}})), 1);
    EXPECT_EQ(contents(id), QStringList({"x@0", "x@1", "y@2"}));
    EXPECT_EQ(playlist(id).totalVideos, 3);
}

TEST_F(PlaylistRepositoryTest, RemovingTheMiddleVideoClosesTheGap) {
    const qint64 id = newLocal("k1");
    awaitTask(playlists->addVideoToPlaylist(id, "a", QString("a.jpg"), "A"));
    awaitTask(playlists->addVideoToPlaylist(id, "b", QString("b.jpg"), "B"));
    awaitTask(playlists->addVideoToPlaylist(id, "c", QString("c.jpg"), "C"));
    // Row ids are captured before anything is removed. Positions shift with each removal but ids
    // do not, so before.at(2) still means "c" after it has moved to position 0.
    const QList<PlaylistVideoRow> before = videosOf(id);

    awaitTask(playlists->removeVideoFromPlaylist(id, before.at(1).id.value()));
    EXPECT_EQ(contents(id), QStringList({"a@0", "c@1"}));
    EXPECT_EQ(playlist(id).totalVideos, 2);
    EXPECT_EQ(playlist(id).thumbnail, "a.jpg");

    // Removing the video at position 0 passes the playlist thumbnail on to the next one, here
    // c.jpg.
    awaitTask(playlists->removeVideoFromPlaylist(id, before.at(0).id.value()));
    EXPECT_EQ(contents(id), QStringList({"c@0"}));
    EXPECT_EQ(playlist(id).thumbnail, "c.jpg");

    // With the last video gone the thumbnail is cleared too, not left pointing at c.jpg.
    awaitTask(playlists->removeVideoFromPlaylist(id, before.at(2).id.value()));
    EXPECT_TRUE(contents(id).isEmpty());
    EXPECT_EQ(playlist(id).totalVideos, 0);
    EXPECT_FALSE(playlist(id).thumbnail);
}

TEST_F(PlaylistRepositoryTest, ReorderingShiftsTheRowsBetweenAndKeepsPositionsGapless) {
    struct Case {
        int from;
        qint64 to;
        QStringList expected;
        const char* thumbnail;
    };
    // Every case starts from a, b, c, d. For {0, 3}, "a" is taken out, b, c and d each move down
    // one, and "a" goes in at 3. Targets outside the list are clamped: 99 acts as 3 and -5 as 0.
    // {2, 2} must change nothing.
    const Case cases[] = {
        {0, 3, {"b@0", "c@1", "d@2", "a@3"}, "b.jpg"},  {3, 0, {"d@0", "a@1", "b@2", "c@3"}, "d.jpg"},
        {1, 2, {"a@0", "c@1", "b@2", "d@3"}, "a.jpg"},  {2, 2, {"a@0", "b@1", "c@2", "d@3"}, "a.jpg"},
        {1, 99, {"a@0", "c@1", "d@2", "b@3"}, "a.jpg"}, {2, -5, {"c@0", "a@1", "b@2", "d@3"}, "c.jpg"},
    };
    for (const Case& c : cases) {
        // Both numbers go into the key, giving k03, k30 and so on, because all the cases share one
        // database and keys must be unique.
        const qint64 id = newLocal(QString("k%1%2").arg(c.from).arg(c.to));
        for (const char* key : {"a", "b", "c", "d"})
            awaitTask(playlists->addVideoToPlaylist(id, key, QString(key) + ".jpg", key));
        awaitTask(playlists->reorderVideo(id, videosOf(id).at(c.from).id.value(), c.to));
        EXPECT_EQ(contents(id), c.expected) << c.from << " to " << c.to;
        // The thumbnail belongs to whichever video is now at position 0, so {3, 0} switches it to
        // d.jpg while {1, 2} leaves a.jpg.
        EXPECT_EQ(playlist(id).thumbnail, c.thumbnail) << c.from << " to " << c.to;
        EXPECT_EQ(playlist(id).totalVideos, 4);
    }
    // Positions left with gaps by an older file are closed up as the row moves.
    const qint64 gaps = newLocal("gaps");
    for (const char* key : {"a", "b", "c", "d"})
        awaitTask(playlists->addVideoToPlaylist(gaps, key, QString(key) + ".jpg", key));
    // Turns positions 0, 1, 2, 3 into 20, 23, 26, 29: same order, but with gaps and a late start.
    onDb([gaps](SqliteConnection& db) {
        db.execute("UPDATE playlist_videos SET position = position * 3 + 20 WHERE playlist_id = ?", {gaps});
    });
    // The target 1 counts places in the ordered list, not stored position values. "d" lands
    // between "a" and "b", and all four rows are renumbered from 0.
    awaitTask(playlists->reorderVideo(gaps, videosOf(gaps).at(3).id.value(), 1));
    EXPECT_EQ(contents(gaps), QStringList({"a@0", "d@1", "b@2", "c@3"}));

    // A row of another playlist moves nothing.
    const qint64 first = newLocal("x1");
    const qint64 second = newLocal("x2");
    awaitTask(playlists->addVideoToPlaylist(first, "a", std::nullopt, "A"));
    awaitTask(playlists->addVideoToPlaylist(second, "b", std::nullopt, "B"));
    awaitTask(playlists->addVideoToPlaylist(second, "c", std::nullopt, "C"));
    awaitTask(playlists->reorderVideo(second, videosOf(first).at(0).id.value(), 1));
    EXPECT_EQ(contents(second), QStringList({"b@0", "c@1"}));
}

TEST_F(PlaylistRepositoryTest, MovingAVideoAppendsItOrDropsADuplicate) {
    const qint64 from = newLocal("from");
    const qint64 to = newLocal("to");
    for (const char* key : {"a", "b", "c"})
        awaitTask(playlists->addVideoToPlaylist(from, key, QString(key) + ".jpg", key));
    awaitTask(playlists->addVideoToPlaylist(to, "c", std::nullopt, "c"));
    // Ids are read before the moves, as the positions in "from" change after the first one.
    const QList<PlaylistVideoRow> rows = videosOf(from);

    // The moved video goes to the end of the target, after "c", and takes its own thumbnail along.
    awaitTask(playlists->moveVideoToPlaylist(from, to, rows.at(0).id.value()));
    EXPECT_EQ(contents(from), QStringList({"b@0", "c@1"}));
    EXPECT_EQ(contents(to), QStringList({"c@0", "a@1"}));
    EXPECT_EQ(videosOf(to).at(1).thumbnail, "a.jpg");

    // The row still leaves the source, while the target keeps its single copy of "c" in place.
    awaitTask(playlists->moveVideoToPlaylist(from, to, rows.at(2).id.value())); // "to" holds c already
    EXPECT_EQ(contents(from), QStringList({"b@0"}));
    EXPECT_EQ(contents(to), QStringList({"c@0", "a@1"}));

    awaitTask(playlists->moveVideoToPlaylist(from, to, 999999)); // no such row: nothing happens
    EXPECT_EQ(contents(from), QStringList({"b@0"}));
}

TEST_F(PlaylistRepositoryTest, ReplacingVideosIsAllOrNothing) {
    const qint64 id = awaitTask(playlists->upsertPlaylist({.youtubePlaylistId = "PL1", .title = "t"}));
    // The playlistId of 0 and the two equal positions of 7 are not used: rows are stored under the
    // given id, numbered by their place in the list.
    awaitTask(playlists->insertPlaylistVideos(
        id, {{.playlistId = 0, .youtubeVideoId = "a", .title = "A", .position = 7},
             {.youtubeVideoId = "b", .title = "B", .position = 7}}));
    EXPECT_EQ(contents(id), QStringList({"a@0", "b@1"}));

    // The second row reuses the first one's id: the batch fails and the old videos stay.
    const QList<PlaylistVideoRow> clashing{{.id = 9000, .youtubeVideoId = "x", .title = "X"},
                                           {.id = 9000, .youtubeVideoId = "y", .title = "Y"}};
    EXPECT_THROW(awaitTask(playlists->insertPlaylistVideos(id, clashing)), SqlError);
    EXPECT_EQ(contents(id), QStringList({"a@0", "b@1"}));
}

TEST_F(PlaylistRepositoryTest, UpsertListDeleteAndProgress) {
    const qint64 id = awaitTask(playlists->upsertPlaylist({.youtubePlaylistId = "PL1", .title = "old"}));
    EXPECT_EQ(playlist(id).sourceType, "YOUTUBE");
    // The YouTube id decides what counts as the same playlist, so this updates the existing row
    // and returns its id instead of adding a second one.
    EXPECT_EQ(
        awaitTask(playlists->upsertPlaylist({.youtubePlaylistId = "PL1", .title = "new", .totalVideos = 4})),
        id);
    EXPECT_EQ(playlist(id).title, "new");
    EXPECT_EQ(awaitTask(playlists->findByYoutubeId("PL1"))->id, id);

    const qint64 local = newLocal("k1");
    // Pushes the first local playlist far into the past. Otherwise both could carry the same
    // creation time, and the newest-first order checked below would not be certain.
    onDb([&](SqliteConnection& db) {
        db.execute("UPDATE playlists SET created_at = '2020-01-01 00:00:00' WHERE id = ?", {local});
    });
    const qint64 newer = newLocal("k2");
    QList<qint64> ids;
    for (const PlaylistRow& row : awaitTask(playlists->listAll("LOCAL")))
        ids << row.id.value();
    EXPECT_EQ(ids, QList<qint64>({newer, local}));
    EXPECT_THROW(newLocal("k1"), SqlError); // keys are unique

    const PlaylistProgressRepository progress(*database);
    awaitTask(playlists->addVideoToPlaylist(id, "v", std::nullopt, "V"));
    awaitTask(progress.save({.playlistId = id}));
    // A second save for the same playlist must update its row, which is why the count below is 1.
    awaitTask(progress.save({.playlistId = id}));
    // A table name cannot be bound as an SQL parameter, so it is joined into the text; pass only
    // fixed names.
    const auto count = [&](const QString& table) {
        return onDb([table](SqliteConnection& db) {
            return db.selectOne("SELECT COUNT(*) AS c FROM " + table)->value("c").toLongLong();
        });
    };
    EXPECT_EQ(count("playlist_progress"), 1);

    awaitTask(playlists->deletePlaylist(id)); // videos and progress go with it
    EXPECT_FALSE(awaitTask(playlists->getPlaylistWithVideos(id)));
    EXPECT_EQ(count("playlist_progress"), 0);
    EXPECT_EQ(count("playlist_videos"), 0);
}
