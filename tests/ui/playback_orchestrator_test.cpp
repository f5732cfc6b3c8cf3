// Playback of the root over real parts: a library database with its store, the
// resolver with the scripted yt-dlp, and real libmpv without window or sound card
// on ffmpeg-made clips. The countdown ticks by hand; the clock is set by the test.
#include "app/app_navigation.h"
#include "app/app_settings.h"
#include "app/command_line_videos.h"
#include "app/library_lists.h"
#include "app/playback_orchestrator.h"
#include "app/theme.h"
#include "database/library_store.h"
#include "database/settings_service.h"
#include "services/online/online_link_rules.h"
#include "services/online/ytdlp_service.h"
#include "support/await_task.h"
#include "support/clock.h"
#include "support/database_fixture.h"
#include "support/fake_ytdlp.h"
#include "support/wait_until.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickStyle>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <cmath>
#include <gtest/gtest.h>

// Refers to the statically linked QML plugin so that the linker keeps it. The card test below
// loads its component from that module. The macro belongs at global scope, outside the namespace.
Q_IMPORT_QML_PLUGIN(CorvanelPlugin)

namespace {

const QString Media = QStringLiteral(CORVANEL_TEST_MEDIA);

// A real file that the engine can open, with its path as id. Tests that play to the end or load in
// the background need these.
VideoItem clip(const QString& name) {
    const QString path = Media + "/" + name;
    return VideoItem{.id = path, .title = name, .path = path, .fileName = name};
}

// An item with a made-up path, for tests about the queue and the library where nothing has to
// decode. Its id differs from its path, which shows where the library goes by path instead.
VideoItem plain(const QString& id) {
    return VideoItem{.id = id, .title = "Title " + id, .path = "/videos/" + id + ".mp4"};
}

QStringList ids(const QList<VideoItem>& items) {
    QStringList result;
    for (const VideoItem& item : items)
        result.append(item.id);
    return result;
}

// The parts playback stands on, real, with what playback did to them counted.
class Parts {
public:
    explicit Parts(LibraryStore& store)
        : lists(store)
        , settings(SettingsService::instance(), theme) {
        // The lists change only as playback changes them, not by reloads.
        lists.stopFollowingStore();
        // Whether the full player is on screen depends on the section and on the floating view
        // together, so a change of either one has to be followed.
        QObject::connect(&navigation, &AppNavigation::sectionChanged, [this] { _follow(); });
        QObject::connect(&navigation, &AppNavigation::pipActiveChanged, [this] { _follow(); });
    }
    // The floating view over a library section (on), or a library section alone (off).
    void setPip(bool on) {
        if (on)
            navigation.minimizePlayer();
        else
            navigation.navigate(AppNavigation::Home, false);
    }

    AppNavigation navigation;
    LibraryLists lists;
    // Declared before the settings because they are constructed with it, and members are
    // constructed in the order of their declaration.
    Theme theme{nullptr};
    AppSettings settings;
    // How often the full player came on screen, and went.
    int playerShown = 0;
    int playerLeft = 0;

private:
    void _follow() {
        const bool shown = navigation.section() == AppNavigation::Player && !navigation.pipActive();
        // Only the change from hidden to shown counts, so several signals that leave the player on
        // screen add one and not more.
        if (shown && !_shown)
            ++playerShown;
        // Shrinking to the floating view is not leaving the player: that view is active then, so
        // nothing is counted. Closing the view later is not counted either, since the full player
        // was already off screen.
        if (!shown && _shown && !navigation.pipActive())
            ++playerLeft;
        _shown = shown;
    }
    bool _shown = false;
};

// Ticks when the test says so.
class ManualTicker : public Ticker {
public:
    // Only records the request. No time passes in the countdown until a test calls fire().
    void start(std::chrono::milliseconds interval) override {
        active = true;
        lastInterval = interval;
    }
    void stop() override { active = false; }
    bool isActive() const override { return active; }
    // Emits even after stop(), which lets a test deliver the late tick of a countdown already
    // cancelled.
    void fire() { emit tick(); }

    bool active = false;
    std::chrono::milliseconds lastInterval{0};
};

// Each test gets a fresh store, navigation, lists and orchestrator. A test usually makes a play
// request, waits with becomesCurrent(), and then acts as the player screen: it opens the file or
// reports progress itself, since no screen is loaded here.
class PlaybackOrchestratorTest : public DatabaseFixture {
protected:
    void SetUp() override {
        // The base comes first because the store is built on the database it sets up.
        DatabaseFixture::SetUp();
        store = std::make_unique<LibraryStore>(*database);
        host = std::make_unique<Parts>(*store);
        // Qt's model tester watches each list while playback changes it. In Fatal mode an
        // inconsistent row signal aborts the run at the change that caused it.
        for (VideoListModel* list : {favorites(), watchLater(), recentlyPlayed(), continueWatching()})
            testers.push_back(std::make_unique<QAbstractItemModelTester>(
                list, QAbstractItemModelTester::FailureReportingMode::Fatal));
        makePlayback({{"vo", "null"}, {"ao", "null"}, {"hwdec", "no"}});
    }
    void makePlayback(const MediaEngine::Options& engineOptions) {
        // A test may call this a second time with other engine options. The old orchestrator goes
        // first, so two of them never act on the same navigation and lists.
        playback.reset();
        auto ticker = std::make_unique<ManualTicker>();
        // The orchestrator takes ownership of the ticker, so this plain pointer is taken before
        // the move and is valid only as long as that orchestrator lives.
        this->ticker = ticker.get();
        playback = std::make_unique<PlaybackOrchestrator>(
            PlaybackOrchestrator::Services{.store = *store,
                                           .resolver = resolver,
                                           .navigation = host->navigation,
                                           .lists = host->lists,
                                           .settings = host->settings,
                                           .engineOptions = engineOptions},
            PlaybackTiming{}, std::move(ticker));
        QObject::connect(playback.get(), &PlaybackOrchestrator::showAppSnackBar,
                         [this](const QString& text) { snackBars.append(text); });
    }
    void TearDown() override {
        // Playback goes before the host because it works on the host's navigation, lists and
        // settings. The resolver is then awaited, so no resolve is still running when the members
        // are destroyed.
        playback.reset();
        host.reset();
        awaitTask(resolver.idle());
        // The override is static and would otherwise carry over into the next test.
        Clock::reset();
    }

    // Waits until the play request for `item` has reached the player screen's inputs.
    bool becomesCurrent(const VideoItem& item) {
        return waitUntil([&] { return playback->currentVideoId() == item.id; });
    }
    // What the library stores as the item's resume position.
    std::optional<int> storedResume(const VideoItem& item) { return awaitTask(store->resumePosition(item)); }
    // Plays `file` to its end in the player, as the player screen would.
    void playToEnd(const VideoItem& file) {
        // The spy is connected before the file is opened, so the end of even a one-second clip
        // cannot be missed.
        QSignalSpy completed(playback->player(), &MediaEngine::completed);
        // Playback compares this id with the current video's before it accepts a report, so it has
        // to be set by hand where no player screen does it.
        playback->player()->setLoadedVideoId(file.id);
        playback->player()->open(*file.path);
        ASSERT_TRUE(waitUntil([&] { return !completed.isEmpty(); }));
    }

    // Declared before the resolver, so the scripted program is in place when the resolver is made
    // and remains until the resolver is gone.
    FakeYtDlp fake;
    YtDlpService resolver;
    std::unique_ptr<LibraryStore> store;
    std::unique_ptr<Parts> host;
    QStringList snackBars;
    VideoListModel* favorites() const { return host->lists.favorites(); }
    VideoListModel* watchLater() const { return host->lists.watchLater(); }
    VideoListModel* recentlyPlayed() const { return host->lists.recentlyPlayed(); }
    VideoListModel* continueWatching() const { return host->lists.continueWatching(); }
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    ManualTicker* ticker = nullptr;
    std::unique_ptr<PlaybackOrchestrator> playback;
};

} // namespace

TEST_F(PlaybackOrchestratorTest, AListBecomesTheQueueAndAnItemNotInItPlaysAlone) {
    const QList<VideoItem> list{plain("a"), plain("b"), plain("c")};
    playback->playFromQueue(list, plain("b"));
    EXPECT_EQ(ids(playback->queue()), ids(list));
    // The queue, its index and the next title are set within the call. Only the current video has
    // to be waited for, because the library is read first.
    EXPECT_EQ(playback->queueIndex(), 1);
    EXPECT_TRUE(playback->hasNext());
    EXPECT_TRUE(playback->hasPrevious());
    EXPECT_EQ(playback->nextTitle(), "Title c");
    ASSERT_TRUE(becomesCurrent(plain("b")));
    EXPECT_EQ(host->playerShown, 1);
    ASSERT_NE(playback->player(), nullptr);
    EXPECT_EQ(ids(recentlyPlayed()->items()), QStringList{"b"});

    playback->setQueueFromPlaylist(true);
    QSignalSpy leftPlaylist(playback.get(), &PlaybackOrchestrator::queueLeftPlaylist);
    // The item is not in the list, so the list is dropped and the queue holds this item alone. The
    // call also ends the playlist state set just before.
    playback->playFromQueue(list, plain("x"));
    EXPECT_EQ(leftPlaylist.size(), 1); // a list from a screen is no playlist
    EXPECT_EQ(ids(playback->queue()), QStringList{"x"});
    EXPECT_EQ(playback->queueIndex(), 0);
    EXPECT_FALSE(playback->hasNext());
    EXPECT_EQ(playback->nextTitle(), "");
    ASSERT_TRUE(becomesCurrent(plain("x")));
    // The history is newest first, so the latest video stands before the earlier one.
    EXPECT_EQ(ids(recentlyPlayed()->items()), (QStringList{"x", "b"}));
}

TEST_F(PlaybackOrchestratorTest, HomePlaysWithinContinueWatchingWhenTheItemIsThere) {
    continueWatching()->setItems({plain("a"), plain("b"), plain("c")});
    // The item is found in Continue Watching, so that whole list becomes the queue and playback
    // starts at its place, index 2.
    playback->playFromHome(plain("c"));
    EXPECT_EQ(ids(playback->queue()), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(playback->queueIndex(), 2);

    playback->playFromHome(plain("elsewhere"));
    EXPECT_EQ(ids(playback->queue()), QStringList{"elsewhere"});
    ASSERT_TRUE(becomesCurrent(plain("elsewhere")));
}

TEST_F(PlaybackOrchestratorTest, HandsThePlayerTheResumePositionAndStoredPreferences) {
    const VideoItem item = plain("a");
    // The arguments are the length and then the position: 125 s into a video of 600 s.
    awaitTask(store->saveProgress(item, 600, 125));
    awaitTask(store->savePlaybackPrefs(item, QString("2"), std::nullopt, 250, std::nullopt));
    continueWatching()->setItems({item});

    QSignalSpy resume(playback.get(), &PlaybackOrchestrator::resumeSecondsChanged);
    playback->playContinue(item, /*startOver=*/false);
    ASSERT_TRUE(becomesCurrent(item));
    EXPECT_EQ(playback->resumeSeconds(), 125);
    // The position goes from 0 to 125 in one step, with no value in between that a player screen
    // could act on.
    EXPECT_EQ(resume.size(), 1);
    ASSERT_TRUE(playback->currentPrefs().has_value());
    EXPECT_EQ(playback->currentPrefs()->audioTrackId, "2");
    EXPECT_EQ(playback->currentPrefs()->subtitleOffsetMs, 250);
    // Read by property name, as QML does it, which also checks that the value travels as a
    // VideoItem inside a QVariant.
    const QVariant video = playback->property("currentVideo");
    ASSERT_TRUE(video.canConvert<VideoItem>());
    EXPECT_EQ(video.value<VideoItem>().id, "a");
    EXPECT_TRUE(playback->currentPrefs().has_value());

    // Starting over ignores the stored position.
    playback->playContinue(item, /*startOver=*/true);
    // The same video is played again, so becomesCurrent() would be true at once. The second change
    // of the resume position shows that the new request has arrived.
    ASSERT_TRUE(waitUntil([&] { return resume.size() == 2; }));
    EXPECT_EQ(playback->resumeSeconds(), 0);

    // A video never played has neither.
    playback->playSingle(plain("new"));
    ASSERT_TRUE(becomesCurrent(plain("new")));
    EXPECT_EQ(playback->resumeSeconds(), 0);
    EXPECT_FALSE(playback->currentPrefs().has_value());
}

TEST_F(PlaybackOrchestratorTest, ANewerPlayRequestWinsOverOneStillReadingTheLibrary) {
    QStringList shown;
    // Records each id that becomes current, so a request that was overtaken but still got through
    // would show up as an extra entry.
    QObject::connect(playback.get(), &PlaybackOrchestrator::currentVideoIdChanged,
                     [&] { shown.append(playback->currentVideoId()); });
    const QList<VideoItem> list{plain("a"), plain("b"), plain("c")};
    // The three requests are made without returning to the event loop, so the first two are still
    // reading the library when the third one arrives.
    playback->playFromQueue(list, plain("a"));
    playback->playNext();
    playback->playNext();
    ASSERT_TRUE(becomesCurrent(plain("c")));
    awaitTask(store->resumePosition(plain("c"))); // every read of the three requests is done
    // Delivers results that are already queued, so a late answer to an older request would have
    // its effect before the list is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, QStringList{"c"});
    EXPECT_EQ(playback->queueIndex(), 2);
    EXPECT_EQ(host->playerShown, 1);
}

TEST_F(PlaybackOrchestratorTest, LinksTheRulesRefuseAreNotPlayed) {
    const QString channel = "https://www.youtube.com/@somebody";
    playback->playSingle(VideoItem{.id = channel, .title = "c", .path = channel});
    EXPECT_EQ(snackBars, QStringList{OnlineLinkRules::unsupportedReason(channel).value()});
    // The link is turned down before an engine is made and before the history is touched, so a
    // refused play leaves nothing behind but the message.
    EXPECT_EQ(playback->player(), nullptr);
    EXPECT_TRUE(recentlyPlayed()->items().isEmpty());
}

TEST_F(PlaybackOrchestratorTest, EndOfVideoRule) {
    struct Case {
        const char* name;
        bool pip;
        bool playlist;
        int startIndex;
        int countdown;          // after the end
        int indexAfter;         // queue index after the end
        bool loadsInBackground; // the next video is opened without the player screen
    };
    // Only the first case counts down; a floating view or a playlist goes on at once. The last
    // item ends the queue, except in the final case, where a playlist in the floating view wraps
    // from index 1 to 0.
    const Case cases[] = {
        {"full player, next item", false, false, 0, 5, 0, false},
        {"full player, playlist", false, true, 0, 0, 1, false},
        {"floating view, next item", true, false, 0, 0, 1, true},
        {"full player, last item", false, false, 1, 0, 1, false},
        {"floating view, playlist, last item", true, true, 1, 0, 0, true},
    };
    const VideoItem first = clip("h264_1s.mp4");
    const VideoItem second = clip("vp9_2s.webm");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves the view of the case before, so the next play brings the full player on screen
        // again and the count rises by exactly one.
        host->setPip(false);
        const VideoItem& ending = c.startIndex == 0 ? first : second;
        const int shownBefore = host->playerShown;
        playback->playFromQueue({first, second}, ending);
        ASSERT_TRUE(waitUntil([&] { return host->playerShown == shownBefore + 1; }));
        ASSERT_EQ(playback->currentVideoId(), ending.id);
        // The view and the playlist flag are set only after the play has arrived. Playing from a
        // list brings up the full player and clears the flag, so setting them earlier would have
        // no effect.
        host->setPip(c.pip);
        playback->setQueueFromPlaylist(c.playlist);
        const int shown = host->playerShown;
        playToEnd(ending);
        EXPECT_EQ(playback->autoNextCountdown(), c.countdown);
        EXPECT_EQ(playback->queueIndex(), c.indexAfter);
        const VideoItem& next = playback->queue().at(c.indexAfter);
        if (c.loadsInBackground) {
            ASSERT_TRUE(becomesCurrent(next));
            // Being current only means that the request arrived. The loaded id and a position
            // above 0 show that the engine really plays the next file without a player screen.
            ASSERT_TRUE(waitUntil([&] { return playback->player()->loadedVideoId() == next.id; }));
            ASSERT_TRUE(waitUntil([&] { return playback->player()->position() > 0; }));
            EXPECT_EQ(host->playerShown, shown); // the view stays
        }
        // Ends the countdown and the playing file, so neither can move the queue during the next
        // case.
        playback->cancelAutoNext();
        playback->player()->stop();
    }
}

// A machine without a working sound output: mpv plays the picture on silently.
TEST_F(PlaybackOrchestratorTest, WithoutSoundOutputVideosCompleteAndTheQueueGoesOn) {
    // An ALSA device that exists nowhere fails as a machine without a sound card does.
    makePlayback(
        {{"vo", "null"}, {"ao", "alsa"}, {"audio-device", "alsa/corvanel-no-such-device"}, {"hwdec", "no"}});
    const VideoItem first = clip("av_1s.mp4");
    QTemporaryDir dir;
    // The same clip under a second path gives the queue two distinct videos, each with its own id
    // and its own completion in the library.
    const QString copy = dir.filePath("av_1s_copy.mp4");
    ASSERT_TRUE(QFile::copy(*first.path, copy));
    const VideoItem second{.id = copy, .title = "copy", .path = copy};
    playback->playFromQueue({first, second}, first);
    ASSERT_TRUE(becomesCurrent(first));
    playToEnd(first);
    EXPECT_TRUE(playback->player()->errorText().isEmpty()) << playback->player()->errorText().toStdString();
    // Reads the stored history rather than the list in memory. A video missing from the history
    // counts as not complete.
    const auto storedCompleted = [&](const VideoItem& item) {
        const QList<VideoItem> history = awaitTask(store->loadRecentlyPlayed());
        const auto found = std::find(history.cbegin(), history.cend(), item);
        return found != history.cend() && found->completed;
    };
    EXPECT_TRUE(storedCompleted(first)) << "the video that played through is not complete";
    // The queue does not come from a playlist and the full player is showing, so the end starts
    // the usual countdown. Five ticks bring it to the next video.
    ASSERT_EQ(playback->autoNextCountdown(), 5);
    for (int i = 0; i < 5; ++i)
        ticker->fire();
    ASSERT_TRUE(becomesCurrent(second));
    playToEnd(second);
    EXPECT_TRUE(playback->player()->errorText().isEmpty());
    // Said once, in words that name what is missing.
    ASSERT_EQ(snackBars.size(), 1) << snackBars.join(" | ").toStdString();
    // Two videos were played without sound and one message was collected, so the notice is not
    // repeated for each file.
    EXPECT_TRUE(snackBars.first().contains("sound output"));
}

TEST_F(PlaybackOrchestratorTest, CountdownShowsFiveToOneThenPlaysTheNextItem) {
    const VideoItem first = clip("h264_1s.mp4");
    // This item is never opened. The test needs only the step to it, so a path without a file will
    // do.
    const VideoItem second = plain("second");
    playback->playFromQueue({first, second}, first);
    ASSERT_TRUE(becomesCurrent(first));
    QList<int> shown;
    QObject::connect(playback.get(), &PlaybackOrchestrator::autoNextCountdownChanged,
                     [&] { shown.append(playback->autoNextCountdown()); });
    playToEnd(first);
    EXPECT_TRUE(ticker->active);
    EXPECT_EQ(ticker->lastInterval, std::chrono::milliseconds(1000));
    for (int i = 0; i < 4; ++i)
        ticker->fire();
    // The 5 is shown as soon as the video ends, before a tick. Four ticks then give 4, 3, 2 and 1,
    // and the fifth reaches 0 and starts the next item.
    EXPECT_EQ(shown, (QList<int>{5, 4, 3, 2, 1}));
    EXPECT_EQ(playback->queueIndex(), 0); // not yet
    ticker->fire();
    EXPECT_EQ(playback->autoNextCountdown(), 0);
    EXPECT_FALSE(ticker->active);
    EXPECT_EQ(playback->queueIndex(), 1);
    ASSERT_TRUE(becomesCurrent(second));
    EXPECT_TRUE(host->navigation.section() == AppNavigation::Player && !host->navigation.pipActive())
        << "in the full player";

    // Cancelling stops it without moving on; a late tick does nothing.
    playback->playFromQueue({first, second}, first);
    ASSERT_TRUE(becomesCurrent(first));
    playToEnd(first);
    ASSERT_EQ(playback->autoNextCountdown(), 5);
    playback->cancelAutoNext();
    EXPECT_EQ(playback->autoNextCountdown(), 0);
    EXPECT_FALSE(ticker->active);
    // A tick can arrive just after cancelling. With no countdown running it must not advance the
    // queue.
    ticker->fire();
    EXPECT_EQ(playback->queueIndex(), 0);

    // Exiting the player cancels it too.
    playToEnd(first);
    ASSERT_EQ(playback->autoNextCountdown(), 5);
    // A model reset means that the list was loaded anew. Leaving the player has to cause exactly
    // one, so that Continue Watching shows the video just left.
    QSignalSpy continueWatchingLoaded(continueWatching(), &QAbstractItemModel::modelReset);
    playback->exitPlayer();
    EXPECT_EQ(playback->autoNextCountdown(), 0);
    EXPECT_FALSE(playback->hasCurrentVideo());
    EXPECT_EQ(host->playerLeft, 1);
    EXPECT_TRUE(waitUntil([&] { return continueWatchingLoaded.size() == 1; }));
}

TEST_F(PlaybackOrchestratorTest, ProgressIsSavedAtMostEveryThreeSeconds) {
    QDateTime now = QDateTime::currentDateTime();
    // The override reads the local variable by reference, so assigning to it moves the time that
    // playback sees.
    Clock::setOverride([&] { return now; });
    const VideoItem item = plain("a");
    playback->playSingle(item);
    ASSERT_TRUE(becomesCurrent(item));
    playback->player()->setLoadedVideoId(item.id); // the player screen loaded it

    playback->onPlaybackProgress(10, 100); // the first report saves at once
    EXPECT_EQ(storedResume(item), 10);
    // The clock moves by 0, 1 and 1 s, so the last of these reports comes 2 s after the save and
    // is still held back. One more second below makes 3, and position 23 is stored.
    const std::pair<int, int> reports[] = {{0, 20}, {1, 21}, {2, 22}};
    for (const auto& [after, position] : reports) {
        now = now.addSecs(after == 0 ? 0 : 1);
        playback->onPlaybackProgress(position, 100);
        EXPECT_EQ(storedResume(item), 10) << after;
    }
    now = now.addSecs(1);
    playback->onPlaybackProgress(23, 100);
    EXPECT_EQ(storedResume(item), 23);

    // A live stream (no length) never saves.
    now = now.addSecs(10);
    // A length of 0 marks the stream as having no end. Ten seconds have passed, so it is the
    // length and not the interval that prevents the save.
    playback->onPlaybackProgress(40, 0);
    EXPECT_EQ(storedResume(item), 23);

    // A report about media that is not the current video's is not its progress.
    now = now.addSecs(10);
    // While one video replaces another, the engine may still report the old file. Without the id
    // check its position would be stored for the new video.
    playback->player()->setLoadedVideoId("previous");
    playback->onPlaybackProgress(50, 100);
    EXPECT_EQ(storedResume(item), 23);
    playback->player()->setLoadedVideoId(item.id);

    // The last report held back is saved when the video is left.
    now = now.addSecs(10);
    playback->onPlaybackProgress(60, 100);
    now = now.addSecs(1);
    // Only 1 s after the save of 60, so 61 is held back and the library still has 60. Leaving the
    // player writes the held position; otherwise up to three seconds would be lost.
    playback->onPlaybackProgress(61, 100);
    EXPECT_EQ(storedResume(item), 60);
    playback->exitPlayer();
    EXPECT_EQ(storedResume(item), 61);

    // From 95 % the video counts as finished.
    playback->playSingle(item);
    ASSERT_TRUE(becomesCurrent(item));
    playback->player()->setLoadedVideoId(item.id);
    now = now.addSecs(10);
    // 96 of 100 is past the limit, so the resume position is removed rather than stored, and the
    // next play starts from the beginning.
    playback->onPlaybackProgress(96, 100);
    EXPECT_EQ(storedResume(item), std::nullopt);
}

TEST_F(PlaybackOrchestratorTest, EveryListShowsAVideosProgressAsTheLibraryStoresIt) {
    QDateTime now = QDateTime::currentDateTime();
    Clock::setOverride([&] { return now; });
    // The entries a list shows for the video stored under `key`, as (progress, completed).
    const auto shown = [](const QList<VideoItem>& list, const QString& key) {
        // Progress is rounded to three decimals, so a tiny floating-point difference between the
        // list and the database does not count as a mismatch.
        QList<std::pair<double, bool>> entries;
        for (const VideoItem& item : list) {
            // Matches by source key, not by id, because the same video can carry a playlist id in
            // one place and its link in another.
            if (item.sourceKey() == key)
                entries.append({std::round(item.progress * 1000) / 1000, item.completed});
        }
        return entries;
    };
    const auto expectListsAsStored = [&](const QString& key, const char* when) {
        // The expected value is whatever the library returns now, so the lists are held to the
        // stored rule for progress and completion, not to numbers repeated here.
        EXPECT_EQ(shown(favorites()->items(), key), shown(awaitTask(store->loadFavorites()), key)) << when;
        EXPECT_EQ(shown(recentlyPlayed()->items(), key), shown(awaitTask(store->loadRecentlyPlayed()), key))
            << when;
    };
    const auto report = [&](const VideoItem& item, int position) {
        // Ten seconds go by before each report, more than the three-second interval, so each one
        // is saved and not held back.
        now = now.addSecs(10);
        playback->player()->setLoadedVideoId(item.id);
        playback->onPlaybackProgress(position, 100);
    };
    const auto loadLists = [&] {
        favorites()->setItems(awaitTask(store->loadFavorites()));
        recentlyPlayed()->setItems(awaitTask(store->loadRecentlyPlayed()));
    };

    // Watched to the end, then from the start again without leaving the player.
    const VideoItem file{.id = "/videos/a.mp4", .title = "a", .path = "/videos/a.mp4"};
    awaitTask(store->addFavorite(file));
    loadLists();
    playback->playSingle(file);
    ASSERT_TRUE(becomesCurrent(file));
    report(file, 96);
    expectListsAsStored(file.id, "finished");
    // A finished video that runs again at 9 of 100 must not keep its finished mark in a list if
    // the library has dropped it, nor the other way round.
    report(file, 9);
    expectListsAsStored(file.id, "watched again");

    // A playlist's video is queued under its own id; the lists hold it under its link.
    fake.always({{"exit", 1}});
    const QString link = "https://www.youtube.com/watch?v=abcdefghijk";
    const VideoItem queued{
        .id = "pl_abcdefghijk", .title = "Clip", .sourceType = VideoSourceType::youtube, .path = link};
    // All three calls store the video under its link. Loading the lists afterwards gives entries
    // whose id differs from that of the queued item.
    awaitTask(store->addFavorite(queued));
    awaitTask(store->recordPlayback(queued));
    awaitTask(store->saveProgress(queued, 100, 9));
    loadLists();
    playback->playSingle(queued);
    ASSERT_TRUE(becomesCurrent(queued));
    // The report names the playlist id while the lists hold the link. Matching by id would leave
    // the lists at 9 of 100, or add a second history entry.
    report(queued, 100);
    EXPECT_EQ(shown(recentlyPlayed()->items(), link).size(), 1) << "one history entry per video";
    expectListsAsStored(link, "playlist video finished");
}

TEST_F(PlaybackOrchestratorTest, FavoritesAndWatchLaterChangeAtOnceAndOnceInTheLibrary) {
    const VideoItem item = plain("a");
    QSignalSpy favoritesStored(store.get(), &LibraryStore::favoritesRevisionChanged);
    QSignalSpy watchLaterStored(store.get(), &LibraryStore::watchLaterRevisionChanged);
    host->lists.addToFavorites(item);
    // Adding the same video again changes nothing: one entry in the list, and one revision of the
    // stored favorites.
    host->lists.addToFavorites(item);
    EXPECT_EQ(ids(favorites()->items()), QStringList{"a"});
    EXPECT_TRUE(host->lists.isFavorite(item));
    EXPECT_EQ(ids(awaitTask(store->loadFavorites())), QStringList{"/videos/a.mp4"}); // stored by path
    EXPECT_EQ(favoritesStored.size(), 1);

    // A fixed time makes the added date an exact value to compare with.
    const QDateTime now = QDateTime(QDate(2026, 3, 1), QTime(9, 0));
    Clock::setOverride([now] { return now; });
    VideoItem finished = plain("b");
    finished.completed = true;
    host->lists.addToWatchLater(finished);
    // The finished copy went in first and is listed as not completed, since it is meant to be
    // watched again. This second add finds it there and is ignored.
    host->lists.addToWatchLater(plain("b"));
    ASSERT_EQ(watchLater()->items().size(), 1);
    EXPECT_EQ(watchLater()->items().first().addedDate, now);
    EXPECT_FALSE(watchLater()->items().first().completed);
    EXPECT_EQ(ids(awaitTask(store->loadWatchLater())), QStringList{"/videos/b.mp4"});
    EXPECT_EQ(watchLaterStored.size(), 1);

    // The player's buttons act on the current video and its flags follow.
    playback->playSingle(plain("b"));
    ASSERT_TRUE(becomesCurrent(plain("b")));
    EXPECT_FALSE(playback->isCurrentFavorite());
    // The video is in Watch Later from the steps above, so its flag is already true when it
    // becomes current. The toggle below therefore removes it, while the favorite toggle adds.
    EXPECT_TRUE(playback->isCurrentWatchLater());
    QSignalSpy favoriteFlag(playback.get(), &PlaybackOrchestrator::isCurrentFavoriteChanged);
    QSignalSpy watchLaterFlag(playback.get(), &PlaybackOrchestrator::isCurrentWatchLaterChanged);
    playback->toggleFavoriteCurrent();
    playback->toggleWatchLaterCurrent();
    EXPECT_TRUE(playback->isCurrentFavorite());
    EXPECT_FALSE(playback->isCurrentWatchLater());
    EXPECT_EQ(favoriteFlag.size(), 1);
    EXPECT_EQ(watchLaterFlag.size(), 1);
    EXPECT_EQ(ids(favorites()->items()), (QStringList{"b", "a"}));
    EXPECT_EQ(ids(awaitTask(store->loadFavorites())).size(), 2);
    EXPECT_EQ(ids(awaitTask(store->loadWatchLater())), QStringList{});

    // A reload of a list (by the root) moves the flags too.
    favorites()->setItems({});
    EXPECT_FALSE(playback->isCurrentFavorite());
    // The list was emptied directly, not through the toggle, so the flag follows the list itself.
    // This is its second change after the toggle.
    EXPECT_EQ(favoriteFlag.size(), 2);
}

TEST_F(PlaybackOrchestratorTest, BetterDetailsReplaceTheItemEverywhereAndInTheLibrary) {
    const VideoItem link{.id = "https://vimeo.com/1",
                         .title = "vimeo.com - 1",
                         .sourceType = VideoSourceType::network,
                         .path = "https://vimeo.com/1"};
    fake.always({{"exit", 1}}); // prefetches of the link find nothing
    playback->playFromQueue({link, plain("b")}, link);
    ASSERT_TRUE(becomesCurrent(link));
    host->lists.addToFavorites(link);

    // Keeps the id and the path and changes only the title and the thumbnail, so the item can
    // still be recognised in the queue, the lists and the library.
    VideoItem better = link;
    better.title = "A real title";
    better.thumbnailPath = "https://example.com/t.jpg";
    QSignalSpy video(playback.get(), &PlaybackOrchestrator::currentVideoChanged);
    playback->updateVideoMetadata(better);
    // One signal for the whole update, although both title and thumbnail changed.
    EXPECT_EQ(video.size(), 1);
    EXPECT_EQ(playback->currentVideo()->title, "A real title");
    EXPECT_EQ(playback->queue().first().title, "A real title");
    EXPECT_EQ(recentlyPlayed()->items().first().title, "A real title");
    EXPECT_EQ(favorites()->items().first().title, "A real title");
    const QList<VideoItem> stored = awaitTask(store->loadFavorites());
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().title, "A real title");
    EXPECT_EQ(stored.first().thumbnailPath, "https://example.com/t.jpg");
}

TEST_F(PlaybackOrchestratorTest, CommandLinePlaysPathsFileUrisAndAcceptedLinksAsOneQueue) {
    const QString path = Media + "/h264_1s.mp4";
    const QString uriTarget = Media + "/vp9_2s.webm";
    const QString refused = "https://www.youtube.com/feed/subscriptions";
    const QString link = "https://example.com/media/clip.mp4";
    // The program's name and the option are passed over, the file URI becomes a plain path, and
    // the refused link is reported and left out. Three of the six arguments remain, in their
    // order.
    playback->playArguments({"/usr/bin/corvanel", "--jump-list=favorites", path,
                             QUrl::fromLocalFile(uriTarget).toString(), refused, link});
    EXPECT_EQ(snackBars, QStringList{OnlineLinkRules::unsupportedReason(refused).value()});
    EXPECT_EQ(ids(playback->queue()), (QStringList{path, uriTarget, link}));
    EXPECT_EQ(playback->queueIndex(), 0);
    ASSERT_TRUE(becomesCurrent(playback->queue().first()));
    // A local title is the file name without its extension. A link's title joins the host and the
    // last part of its path, as checked below.
    EXPECT_EQ(playback->currentVideo()->title, "h264_1s");
    EXPECT_EQ(playback->currentVideo()->sourceType, VideoSourceType::local);
    EXPECT_EQ(playback->queue().at(2).sourceType, VideoSourceType::network);
    EXPECT_EQ(playback->queue().at(2).title, "example.com - clip.mp4");

    // A relative path is taken from the working folder; nothing to play plays nothing.
    const QString working = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(Media));
    const CommandLineVideos relative = CommandLineVideos::fromArguments({"corvanel", "h264_1s.mp4"});
    // The folder is restored before the results are checked, so a failed assertion cannot leave
    // later tests in the wrong folder.
    ASSERT_TRUE(QDir::setCurrent(working));
    ASSERT_EQ(relative.videos.size(), 1);
    EXPECT_EQ(relative.videos.first().path, path);
    host->playerShown = 0;
    // Only an option is given, so there is nothing to play. The player stays away and the earlier
    // queue is kept rather than emptied.
    playback->playArguments({"corvanel", "--jump-list=watchlater"});
    EXPECT_EQ(host->playerShown, 0);
    EXPECT_EQ(ids(playback->queue()), (QStringList{path, uriTarget, link}));
}

TEST_F(PlaybackOrchestratorTest, BackgroundLoadResumesAndSkipsAVideoThatFails) {
    const VideoItem first = plain("first");
    const VideoItem resumed = clip("h264_6s.mp4");
    const VideoItem broken = clip("damaged.mp4");
    const VideoItem last = clip("h264_1s.mp4");
    // Stores 3 s of a 6 s clip as its resume position, which the background load has to find and
    // seek to without a player screen.
    awaitTask(store->saveProgress(resumed, 6, 3));
    playback->playFromQueue({first, resumed, broken, last}, first);
    ASSERT_TRUE(becomesCurrent(first));
    host->setPip(true);

    // With the view kept, playback opens the file in the engine itself instead of bringing up the
    // full player.
    playback->playNext(/*keepView=*/true);
    ASSERT_TRUE(becomesCurrent(resumed));
    // The resume point is reported as the position before the play itself begins.
    ASSERT_TRUE(
        waitUntil([&] { return playback->player()->position() >= 3 && playback->player()->playing(); }));
    EXPECT_EQ(playback->player()->loadedVideoId(), resumed.id);
    EXPECT_TRUE(playback->player()->playing());

    playback->playNext(/*keepView=*/true);
    ASSERT_TRUE(becomesCurrent(last)) << "the damaged file is skipped";
    // The step went from index 1 to the damaged file at 2, and its failure moved the queue on to 3
    // without another request.
    EXPECT_EQ(playback->queueIndex(), 3);
    ASSERT_TRUE(waitUntil([&] { return playback->player()->loadedVideoId() == last.id; }));
}

TEST_F(PlaybackOrchestratorTest, ABackgroundLoadStillResolvingGivesWayToANewerRequest) {
    const VideoItem slowLink{.id = "https://vimeo.com/2", .title = "slow", .path = "https://vimeo.com/2"};
    const VideoItem local = clip("h264_6s.mp4");
    // The scripted program takes half a second to answer. That leaves time for a newer request
    // while the link is still being resolved.
    fake.always({{"delay", 0.5}, {"stdout", QJsonArray{"https://127.0.0.1:9/never.mp4"}}});
    playback->playFromQueue({plain("first"), slowLink, local}, plain("first"));
    ASSERT_TRUE(becomesCurrent(plain("first")));
    host->setPip(true);
    playback->playNext(true);
    ASSERT_TRUE(becomesCurrent(slowLink));
    playback->playNext(true);
    ASSERT_TRUE(becomesCurrent(local));
    ASSERT_TRUE(waitUntil([&] { return playback->player()->loadedVideoId() == local.id; }));
    // Makes sure that the resolver was really started for the slow link. Otherwise the checks
    // below would pass without a late answer ever existing.
    ASSERT_TRUE(waitUntil([&] { return !fake.runs().isEmpty(); }));
    awaitTask(resolver.idle());
    // By now the resolver is idle, so its answer has come. The local file playing on shows that
    // the answer was dropped and not opened over it.
    ASSERT_TRUE(waitUntil([&] { return playback->player()->position() > 0.5; }));
    EXPECT_EQ(playback->player()->loadedVideoId(), local.id);
    EXPECT_EQ(playback->currentVideoId(), local.id);
    EXPECT_EQ(playback->queueIndex(), 2);
}

TEST_F(PlaybackOrchestratorTest, AutoNextCardShowsTheCountdownAndItsButtonsAct) {
    // The style has to be chosen before QML that uses Qt Quick Controls is loaded; it cannot be
    // changed afterwards.
    QQuickStyle::setStyle("Material");
    QQmlEngine engine;
    engine.addImportPath("qrc:/qt/qml");
    QQmlComponent component(&engine, QUrl("qrc:/qt/qml/Corvanel/App/AutoNextCard.qml"));
    // The playback object is passed as an initial property, so the card's bindings have it from
    // the moment of creation rather than starting on null.
    std::unique_ptr<QObject> card(
        component.createWithInitialProperties({{"playback", QVariant::fromValue(playback.get())}}));
    ASSERT_NE(card, nullptr) << component.errorString().toStdString();
    const auto child = [&](const char* name) { return card->findChild<QObject*>(name); };
    // Raises the button's clicked signal directly, so the card needs neither a window nor mouse
    // events.
    const auto click = [&](const char* name) { QMetaObject::invokeMethod(child(name), "clicked"); };

    const VideoItem first = clip("h264_1s.mp4");
    playback->playFromQueue({first, plain("second")}, first);
    ASSERT_TRUE(becomesCurrent(first));
    playToEnd(first);
    EXPECT_EQ(child("autoNextCountdownText")->property("text").toString(), "Up next in 5\u2026");
    EXPECT_EQ(child("autoNextTitle")->property("text").toString(), "Title second");
    ticker->fire();
    EXPECT_EQ(child("autoNextCountdownText")->property("text").toString(), "Up next in 4\u2026");

    for (const char* cancel : {"autoNextCancelButton", "autoNextCloseButton"}) {
        click(cancel);
        EXPECT_EQ(playback->autoNextCountdown(), 0) << cancel;
        // Plays the clip to its end again to start a new countdown, for the other cancel button
        // and, after the last turn, for the Play now button.
        playToEnd(first);
    }
    click("autoNextPlayNowButton");
    EXPECT_EQ(playback->autoNextCountdown(), 0);
    EXPECT_EQ(playback->queueIndex(), 1);
    ASSERT_TRUE(becomesCurrent(plain("second")));
}

TEST_F(PlaybackOrchestratorTest, LoopAndShuffleDecideWhatNextAndPreviousReach) {
    using Loop = PlaybackOrchestrator::LoopMode;
    const QList<VideoItem> list{plain("a"), plain("b"), plain("c")};
    struct Case {
        const char* name;
        Loop loop;
        int index;
        bool hasNext, hasPrevious;
        const char* nextTitle;
    };
    // Repeating one video changes nothing for Next and Previous: its row matches the one for no
    // loop. Looping the whole queue gives each end a neighbour, so the first item has a previous
    // one too.
    const Case cases[] = {
        {"off, last item", Loop::Off, 2, false, true, ""},
        {"off, first item", Loop::Off, 0, true, false, "Title b"},
        {"one video, last item", Loop::One, 2, false, true, ""},
        {"whole queue, last item wraps", Loop::All, 2, true, true, "Title a"},
        {"whole queue, first item wraps back", Loop::All, 0, true, true, "Title b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        playback->setLoopMode(c.loop);
        playback->playFromQueue(list, list.at(c.index));
        // No wait is needed, because these values follow from the queue and the loop mode and not
        // from the library reads still under way.
        EXPECT_EQ(playback->hasNext(), c.hasNext);
        EXPECT_EQ(playback->hasPrevious(), c.hasPrevious);
        EXPECT_EQ(playback->nextTitle(), c.nextTitle);
    }
    // Looping the whole queue: Next from the last item is the first, Previous from it the last.
    playback->setLoopMode(Loop::All);
    playback->playFromQueue(list, list.at(2));
    playback->playNext();
    EXPECT_EQ(playback->queueIndex(), 0);
    playback->playPrevious();
    EXPECT_EQ(playback->queueIndex(), 2);

    // Turning the loop on at the last item announces that there is a next one.
    playback->setLoopMode(Loop::Off);
    QSignalSpy hasNext(playback.get(), &PlaybackOrchestrator::hasNextChanged);
    QSignalSpy loopChanged(playback.get(), &PlaybackOrchestrator::loopModeChanged);
    // The mode goes from off to one video and then to the whole queue. At the last item only the
    // second step adds a next one, hence two mode changes but a single change of hasNext.
    playback->cycleLoopMode();
    playback->cycleLoopMode();
    EXPECT_EQ(playback->loopMode(), Loop::All);
    EXPECT_EQ(loopChanged.size(), 2);
    EXPECT_EQ(hasNext.size(), 1);
    playback->cycleLoopMode();
    EXPECT_EQ(playback->loopMode(), Loop::Off);

    // Shuffled, Next visits every item once from the one playing, then the queue ends.
    QList<VideoItem> many;
    for (const char* id : {"a", "b", "c", "d", "e", "f", "g", "h"})
        many.append(plain(id));
    playback->playFromQueue(many, many.at(3));
    QSignalSpy shuffleChanged(playback.get(), &PlaybackOrchestrator::shuffleChanged);
    playback->setShuffle(true);
    playback->setShuffle(true);
    // Setting the same value again is not a change, so it neither signals nor draws a new order.
    EXPECT_EQ(shuffleChanged.size(), 1);
    EXPECT_EQ(playback->queueIndex(), 3) << "the video playing stays";
    QList<int> visited{3};
    // The loop mode is off again here, so hasNext turns false once the shuffled order is used up
    // and the loop ends.
    while (playback->hasNext()) {
        playback->playNext();
        visited.append(playback->queueIndex());
    }
    // A copy is sorted, because the order of the visits is still needed for the step back below.
    QList<int> sorted = visited;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // Previous goes back along the same order.
    playback->playPrevious();
    // The queue stood at the eighth visit, index 7 of the list, so one step back is the visit at
    // 6. A new random pick would not lead there reliably.
    EXPECT_EQ(playback->queueIndex(), visited.at(6));
    // Looping the whole shuffled queue starts it over from its first.
    playback->setLoopMode(Loop::All);
    playback->playNext();
    playback->playNext();
    // The first step goes forward again to the last visit and the second wraps to the start of the
    // order. That is item 3, where the shuffle began.
    EXPECT_EQ(playback->queueIndex(), 3);
    // Unshuffled, the queue's own order is back.
    playback->setShuffle(false);
    // The current item is still d at index 3, so in the plain order e follows it.
    EXPECT_EQ(playback->nextTitle(), "Title e");
}

TEST_F(PlaybackOrchestratorTest, AtTheEndLoopingPlaysTheVideoAgainOrTheQueueFromItsStart) {
    const VideoItem first = clip("h264_1s.mp4");
    const VideoItem second = clip("vp9_2s.webm");
    playback->setLoopMode(PlaybackOrchestrator::LoopMode::One);
    playback->playFromQueue({first, second}, first);
    ASSERT_TRUE(becomesCurrent(first));
    playToEnd(first);
    // No countdown and no next item: the same file plays from its start and ends again.
    EXPECT_EQ(playback->autoNextCountdown(), 0);
    EXPECT_EQ(playback->queueIndex(), 0);
    // Connected after the first end, so a signal here can only come from the repeated play.
    QSignalSpy endedAgain(playback->player(), &MediaEngine::completed);
    EXPECT_TRUE(waitUntil([&] { return playback->player()->playing(); }));
    EXPECT_TRUE(waitUntil([&] { return !endedAgain.isEmpty(); }));
    EXPECT_EQ(playback->currentVideoId(), first.id);
    // A repeating video would go on forever, so it is stopped before the next part.
    playback->player()->stop();

    // The whole queue: the last item's end counts down to the first, or a playlist goes on at once.
    playback->setLoopMode(PlaybackOrchestrator::LoopMode::All);
    playback->playFromQueue({first, second}, second);
    ASSERT_TRUE(becomesCurrent(second));
    playToEnd(second);
    EXPECT_EQ(playback->autoNextCountdown(), 5);
    EXPECT_EQ(playback->nextTitle(), first.title);
    for (int i = 0; i < 5; ++i)
        ticker->fire();
    EXPECT_EQ(playback->queueIndex(), 0);
    ASSERT_TRUE(becomesCurrent(first));
    playback->setQueueFromPlaylist(true);
    // Playing by index stays within the same queue and keeps the playlist flag, while
    // playFromQueue() would clear it. So the end of this item goes on without a countdown.
    playback->playQueueIndex(1);
    ASSERT_TRUE(becomesCurrent(second));
    playToEnd(second);
    EXPECT_EQ(playback->autoNextCountdown(), 0);
    EXPECT_EQ(playback->queueIndex(), 0);
    EXPECT_TRUE(becomesCurrent(first));
}

TEST_F(PlaybackOrchestratorTest, ALoopingQueueWhoseEveryItemFailsInAViewStopsGoingRound) {
    // One damaged file and two paths without a file, so no item can play and stop the skipping.
    const QList<VideoItem> broken{clip("damaged.mp4"), plain("missing-1"), plain("missing-2")};
    playback->setLoopMode(PlaybackOrchestrator::LoopMode::All);
    playback->playFromQueue(broken, broken.at(0));
    ASSERT_TRUE(becomesCurrent(broken.at(0)));
    // Its failure in the full player comes first, or the view would see it.
    ASSERT_TRUE(waitUntil([&] { return playback->session()->state() == PlaybackSession::State::Failed; }));
    host->setPip(true);
    // Connected after the first failure, so it counts only the loads made from the floating view.
    QSignalSpy started(playback.get(), &PlaybackOrchestrator::currentVideoIdChanged);
    playback->playNext(/*keepView=*/true);
    // Each item is tried once more from the view, then the queue rests.
    EXPECT_TRUE(waitUntil([&] { return started.size() >= 3; })) << started.size() << " loads";
    // From index 0 the view tries 1, 2 and then 0 again, which makes three loads. A fourth within
    // the next three seconds would mean that the failing queue keeps going round.
    EXPECT_FALSE(waitUntil([&] { return started.size() > 3; }, 3000)) << started.size() << " loads";
}
