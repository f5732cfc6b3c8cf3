// The menu on one video over real parts: the root's playback with its lists, and
// the library store on a SQLite file, read back as a new start would.
#include "app/app_navigation.h"
#include "app/app_settings.h"
#include "app/library_lists.h"
#include "app/playback_orchestrator.h"
#include "app/playlist_playback.h"
#include "app/theme.h"
#include "database/library_store.h"
#include "database/settings_service.h"
#include "models/local_video_entry.h"
#include "screens/video_menu_state.h"
#include "services/online/ytdlp_service.h"
#include "support/await_task.h"
#include "support/database_fixture.h"
#include "support/fake_ytdlp.h"
#include "support/scripted_dialogs.h"
#include "support/wait_until.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// A found file as the library grid lists it.
VideoItem libraryCard(const QString& path) {
    // The path doubles as the id, and the tests compare list entries by that id.
    return VideoItem::fromLocalEntry(LocalVideoEntry{
        .id = path, .name = "Beach Day.mp4", .path = path, .sizeBytes = 2048, .extension = "mp4"});
}

// Keeps the order, so comparing two results checks the order as well as the content.
QStringList ids(const QList<VideoItem>& items) {
    QStringList result;
    for (const VideoItem& item : items)
        result.append(item.id);
    return result;
}

class VideoMenuStateTest : public DatabaseFixture {
protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        store = std::make_unique<LibraryStore>(*database);
        lists = std::make_unique<LibraryLists>(*store);
        // The lists change only as the menu changes them, not by reloads.
        lists->stopFollowingStore();
        playback =
            std::make_unique<PlaybackOrchestrator>(PlaybackOrchestrator::Services{.store = *store,
                                                                                  .resolver = resolver,
                                                                                  .navigation = navigation,
                                                                                  .lists = *lists,
                                                                                  .settings = settings});
        menu.setPlayback(playback.get());
        menu.setDialogs(&dialogs);
    }
    void TearDown() override {
        // Playback was given the lists and the store, so it goes first and the lists next; the
        // wait then lets the resolver finish its work while the fixture's members still exist.
        playback.reset();
        lists.reset();
        awaitTask(resolver.idle());
    }

    void openOn(const VideoItem& video) { menu.setVideo(video); }
    // Takes the loader as a member pointer, so one helper reads either list. It goes to the
    // database and not to the lists in memory, which is how a test sees whether a change was
    // saved.
    QStringList stored(QCoro::Task<QList<VideoItem>> (LibraryStore::*load)()) {
        return ids(awaitTask((store.get()->*load)()));
    }

    FakeYtDlp fake;
    YtDlpService resolver;
    std::unique_ptr<LibraryStore> store;
    AppNavigation navigation;
    Theme theme{nullptr};
    AppSettings settings{SettingsService::instance(), theme};
    std::unique_ptr<LibraryLists> lists;
    std::unique_ptr<PlaybackOrchestrator> playback;
    ScriptedDialogs dialogs;
    // Given the address of dialogs, so it is declared later and destroyed earlier.
    VideoMenuState menu;
};

} // namespace

TEST_F(VideoMenuStateTest, OffersThePlaylistAndFolderEntriesForLocalFilesOnly) {
    struct Case {
        const char* what;
        VideoItem video;
        bool localFile;
    };
    // The playlist tiles differ in youtubeVideoId, a file path against a plain id, and the pasted
    // link has a path but a network source type, so a path alone does not make a local file. The
    // empty item has to stay last, because the checks after the loop use the video the menu was
    // left with.
    const Case cases[] = {
        {"library card", libraryCard("/videos/Beach Day.mp4"), true},
        {"local playlist tile",
         PlaylistPlayback::playlistVideoToItem({.youtubeVideoId = "/videos/b.mkv", .title = "b"}), true},
        {"YouTube playlist tile",
         PlaylistPlayback::playlistVideoToItem({.youtubeVideoId = "abc", .title = "Song"}), false},
        {"pasted link",
         VideoItem{.id = "http://host/clip.ts",
                   .title = "clip",
                   .sourceType = VideoSourceType::network,
                   .path = QString("http://host/clip.ts")},
         false},
        {"no video", VideoItem{}, false},
    };
    for (const Case& c : cases) {
        menu.setVideo(c.video);
        EXPECT_EQ(menu.isLocalFile(), c.localFile) << c.what;
        EXPECT_EQ(menu.favoriteLabel(), "Favorite") << c.what;
        EXPECT_EQ(menu.watchLaterLabel(), "Watch Later") << c.what;
        menu.addToPlaylist();
        // A video that is no local file must not reach the dialog, even when the entry is called
        // directly. Clearing afterwards makes the next case count from zero.
        EXPECT_EQ(dialogs.additions.size(), c.localFile ? 1 : 0) << c.what;
        dialogs.additions.clear();
    }

    // Without a video every entry does nothing.
    QSignalSpy messages(&menu, &VideoMenuState::showAppSnackBar);
    menu.toggleFavorite();
    menu.toggleWatchLater();
    menu.openFileLocation();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(lists->favorites()->count(), 0);
}

TEST_F(VideoMenuStateTest, TogglesAreStoredToldAndSeenFromEveryListOfTheSameFile) {
    const QString path = "/videos/Beach Day.mp4";
    const VideoItem card = libraryCard(path);
    openOn(card);
    QSignalSpy messages(&menu, &VideoMenuState::showAppSnackBar);
    QSignalSpy labelChanges(&menu, &VideoMenuState::favoriteLabelChanged);

    menu.toggleFavorite();
    menu.toggleWatchLater();
    // The menu and the lists in memory must change at once and are checked without a wait; the
    // database may be written a little later, so its two checks poll.
    EXPECT_TRUE(menu.favorite());
    EXPECT_EQ(menu.favoriteLabel(), "Remove Favorite");
    EXPECT_EQ(menu.watchLaterLabel(), "Remove Watch Later");
    // The label has to announce its change, or a QML text bound to it would keep the old wording.
    EXPECT_FALSE(labelChanges.isEmpty());
    EXPECT_EQ(ids(lists->favorites()->items()), QStringList{path});
    EXPECT_TRUE(waitUntil([&] { return stored(&LibraryStore::loadFavorites) == QStringList{path}; }));
    EXPECT_TRUE(waitUntil([&] { return stored(&LibraryStore::loadWatchLater) == QStringList{path}; }));

    // A new start reads the lists back from the file; the same file met in a
    // playlist or the history is that favorite.
    lists->favorites()->setItems(awaitTask(store->loadFavorites()));
    lists->watchLater()->setItems(awaitTask(store->loadWatchLater()));
    const VideoItem tile =
        PlaylistPlayback::playlistVideoToItem({.youtubeVideoId = path, .title = "Beach Day"});
    // Both items are built from the same path, so both must be recognised as the stored entry. The
    // order counts: the tile is opened last, so the toggles below take out through the tile what
    // was added through the card.
    for (const VideoItem& same : {card, tile}) {
        openOn(same);
        EXPECT_EQ(menu.favoriteLabel(), "Remove Favorite") << same.title.toStdString();
        EXPECT_EQ(menu.watchLaterLabel(), "Remove Watch Later") << same.title.toStdString();
    }

    menu.toggleFavorite();
    menu.toggleWatchLater();
    EXPECT_EQ(menu.favoriteLabel(), "Favorite");
    EXPECT_EQ(lists->favorites()->count(), 0);
    EXPECT_TRUE(waitUntil([&] { return stored(&LibraryStore::loadFavorites).isEmpty(); }));
    EXPECT_TRUE(waitUntil([&] { return stored(&LibraryStore::loadWatchLater).isEmpty(); }));

    QStringList texts;
    for (const auto& args : messages)
        texts.append(args.at(0).toString());
    // Four toggles give exactly four messages, in the order of the calls; opening another video in
    // between must add none.
    EXPECT_EQ(texts, QStringList({"Added to favorites", "Added to Watch Later", "Removed from favorites",
                                  "Removed from Watch Later"}));

    menu.addToPlaylist();
    // The menu is still on the tile, so the entry handed to the dialog carries the file's path as
    // its key and the tile's title.
    ASSERT_EQ(dialogs.additions.size(), 1);
    EXPECT_EQ(dialogs.additions.constFirst().sourceKey, path);
    EXPECT_EQ(dialogs.additions.constFirst().title, "Beach Day");
}
