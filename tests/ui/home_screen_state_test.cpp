// The home screen's state over the root's real playback, library database and
// resolver (with the scripted yt-dlp).
#include "app/playback_orchestrator.h"
#include "app/video_list_model.h"
#include "app/video_player_app_state.h"
#include "screens/home/home_screen_state.h"

#include "support/await_task.h"
#include "support/fake_ytdlp.h"
#include "support/scripted_dialogs.h"
#include "support/test_app_services.h"
#include "support/wait_until.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Validation = HomeScreenState::UrlValidationState;
const QString Media = QStringLiteral(CORVANEL_TEST_MEDIA);
// The two constants share one video id: the expected thumbnail address can be built from the link
// alone, which is what the tests with a failed or late yt-dlp run rely on.
const QString kWatchLink = "https://www.youtube.com/watch?v=dQw4w9WgXcQ";
const QString kWatchThumb = "https://i.ytimg.com/vi/dQw4w9WgXcQ/hqdefault.jpg";

// Reduces a queue to its ids in order, so one comparison checks both which videos are in it and
// how they are arranged.
QStringList ids(const QList<VideoItem>& items) {
    QStringList result;
    for (const VideoItem& item : items)
        result.append(item.id);
    return result;
}

// Builds a real root and wires a home state to it by hand, with no QML involved. Only the dialogs
// and yt-dlp are scripted. The member order matters: home is declared after root and dialogs, so
// it is destroyed before the objects it was given pointers to.
class HomeScreenStateTest : public ::testing::Test {
protected:
    FakeYtDlp fake;
    TestAppServices services;
    std::unique_ptr<VideoPlayerAppState> root;
    ScriptedDialogs dialogs;
    std::unique_ptr<HomeScreenState> home;
    QStringList snackBar;

    void SetUp() override {
        root = std::make_unique<VideoPlayerAppState>(QStringList{}, services.services());
        home = std::make_unique<HomeScreenState>();
        home->setPlayback(root->playback());
        home->setResolver(root->resolver());
        home->setDialogs(&dialogs);
        home->setContinueWatching(root->lists()->continueWatching());
        // The home state is both sender and context, so the connection ends with it, also when a
        // test resets it early.
        QObject::connect(home.get(), &HomeScreenState::showAppSnackBar,
                         [this](const QString& text) { snackBar.append(text); });
    }

    PlaybackOrchestrator& playback() { return *root->playback(); }
    QList<VideoItem> watchLater() { return root->lists()->watchLater()->items(); }
};

TEST_F(HomeScreenStateTest, TheLinkBoxJudgesEveryEdit) {
    const std::tuple<const char*, Validation, const char*> cases[] = {
        {"", Validation::Empty,
         "Paste a video link from YouTube, Instagram, Facebook, Vimeo, or any direct URL"},
        {"not a link", Validation::Invalid, "Invalid URL — please enter a supported video link"},
        {"https://www.youtube.com/watch?v=dQw4w9WgXcQ", Validation::Ready, "URL is valid and ready to play"},
        {"https://example.org/clip.mp4", Validation::Ready, "URL is valid and ready to play"},
    };
    for (const auto& [text, state, status] : cases) {
        // Goes through another text first, so that each case is a real edit. The empty first case
        // would otherwise set the text a new box may already have.
        home->setUrlText("x");
        home->setUrlText(text);
        EXPECT_EQ(home->validationState(), state) << text;
        // The expected texts hold characters outside ASCII, such as the long dash, so they are
        // decoded as UTF-8 before comparing.
        EXPECT_EQ(home->statusText(), QString::fromUtf8(status)) << text;
    }
}

TEST_F(HomeScreenStateTest, AnInvalidLinkIsNeverSubmitted) {
    home->setUrlText("nothing here");
    // Tries the shared submission path directly, with a callback that fails the test if it is ever
    // reached, and then the play button's own entry point. Neither may start a video or a yt-dlp
    // run.
    awaitTask(home->submitUrl([](const VideoItem&) { FAIL() << "submitted"; }));
    home->submitPlay();
    EXPECT_FALSE(playback().hasCurrentVideo());
    EXPECT_TRUE(fake.runs().isEmpty());
}

TEST_F(HomeScreenStateTest, AnUnsupportedYoutubePageShowsTheDialogOnly) {
    // The box judges the text as typed; the submission the trimmed link.
    home->setUrlText(" https://www.youtube.com/clip.mp4");
    ASSERT_EQ(home->validationState(), Validation::Ready);
    // Both buttons are tried on the same text, and each must bring up the dialog once, which makes
    // the two messages awaited below. The text passes in the box only because of its leading
    // space; once trimmed it is a YouTube address that names no video.
    home->submitWatchLater();
    home->submitPlay();
    ASSERT_TRUE(waitUntil([&] { return dialogs.unsupportedMessages.size() == 2; }));
    EXPECT_TRUE(dialogs.unsupportedMessages.first().startsWith("This YouTube link isn"));
    EXPECT_FALSE(playback().hasCurrentVideo());
    EXPECT_TRUE(watchLater().isEmpty());
}

TEST_F(HomeScreenStateTest, APlaylistLinkIsImportedEvenFromWatchLater) {
    QSignalSpy imports(home.get(), &HomeScreenState::importPlaylistRequested);
    // The link names both a video and a playlist, and the playlist wins. The signal must carry the
    // link unchanged, with its list parameter, while nothing is saved and yt-dlp is not run.
    const QString link = "https://www.youtube.com/watch?v=dQw4w9WgXcQ&list=PL1234567890";
    home->setUrlText(link);
    home->submitWatchLater();
    ASSERT_TRUE(waitUntil([&] { return imports.size() == 1; }));
    EXPECT_EQ(imports[0][0].toString(), link);
    EXPECT_TRUE(watchLater().isEmpty());
    EXPECT_TRUE(fake.runs().isEmpty());
}

TEST_F(HomeScreenStateTest, WatchLaterOnADirectFileLinkSavesAtOnceUnderTheDerivedName) {
    QSignalSpy states(home.get(), &HomeScreenState::validationStateChanged);
    home->setUrlText("https://cdn.example.org/films/clip.mp4");
    // Drops the signals caused by typing the link, so that the later check sees only what the
    // submission itself emits.
    states.clear();
    home->submitWatchLater();
    // Checked without waiting: for a direct file link the entry must be in the list when
    // submitWatchLater returns.
    ASSERT_EQ(watchLater().size(), 1);
    // The derived title is the host, a dash and the last part of the path, so the folder "films"
    // does not appear in it.
    EXPECT_EQ(watchLater().first().title, "cdn.example.org - clip.mp4");
    EXPECT_EQ(watchLater().first().sourceType, VideoSourceType::network);
    EXPECT_EQ(snackBar, QStringList({"Added to Watch Later"}));
    EXPECT_TRUE(states.isEmpty()) << "no fetching state";
    EXPECT_EQ(home->urlText(), "https://cdn.example.org/films/clip.mp4") << "the box keeps its text";
    // Gives a yt-dlp run started late the time to show up before its absence is checked.
    QTest::qWait(100);
    EXPECT_TRUE(fake.runs().isEmpty());
}

TEST_F(HomeScreenStateTest, WatchLaterWaitsForTheMetadata) {
    // The delay holds the run open, so the loading state and the still empty list can be observed
    // before the answer comes.
    fake.always({{"stdout", R"({"title": "Real Title", "thumbnail": "https://img/t.jpg", "duration": 212})"},
                 {"delay", 0.2}});
    home->setUrlText(kWatchLink);
    home->submitWatchLater();
    // Read right after the call, so the loading state has to be set before the submission first
    // waits for anything.
    EXPECT_EQ(home->validationState(), Validation::Loading);
    EXPECT_EQ(home->statusText(), QString::fromUtf8("Fetching video info…"));
    EXPECT_TRUE(watchLater().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !watchLater().isEmpty(); }));
    const VideoItem saved = watchLater().first();
    EXPECT_EQ(saved.id, kWatchLink);
    EXPECT_EQ(saved.title, "Real Title");
    EXPECT_EQ(saved.thumbnailPath, "https://img/t.jpg");
    // 212 seconds are 3 minutes and 32 seconds. The entry keeps both the text and the number.
    EXPECT_EQ(saved.duration, "3:32");
    EXPECT_EQ(saved.durationSeconds, 212);
    EXPECT_EQ(home->validationState(), Validation::Ready);
    EXPECT_EQ(snackBar, QStringList({"Added to Watch Later"}));
    EXPECT_EQ(fake.runs().size(), 1);
}

TEST_F(HomeScreenStateTest, AFailedMetadataRunSavesUnderTheDerivedNameWithTheYoutubeThumbnail) {
    // A non-zero exit stands for a video yt-dlp cannot describe. The save must still happen, with
    // values derived from the link: the title drops the query, giving "watch" as the last path
    // part, and the thumbnail comes from the video id. The box then returns to Ready, since the
    // link itself was never invalid.
    fake.always({{"stderr", "ERROR: Video unavailable"}, {"exit", 1}});
    home->setUrlText(kWatchLink);
    home->submitWatchLater();
    ASSERT_TRUE(waitUntil([&] { return !watchLater().isEmpty(); }));
    EXPECT_EQ(watchLater().first().title, "www.youtube.com - watch");
    EXPECT_EQ(watchLater().first().thumbnailPath, kWatchThumb);
    EXPECT_EQ(home->validationState(), Validation::Ready);
}

TEST_F(HomeScreenStateTest, ASaveStillWaitingWhenTheScreenGoesSavesNothing) {
    fake.always({{"stdout", R"({"title": "Late"})"}, {"delay", 0.3}});
    home->setUrlText(kWatchLink);
    home->submitWatchLater();
    // Destroys the home state while its submission is still waiting for yt-dlp. From here on home
    // is null and must not be used in this test.
    home.reset();
    // Makes sure the run really started. Without this an empty list would prove nothing, because
    // there might have been no answer to ignore.
    ASSERT_TRUE(waitUntil([&] { return fake.runs().size() == 1; }));
    QTest::qWait(600); // the run takes 0.3 s
    EXPECT_TRUE(watchLater().isEmpty());
}

TEST_F(HomeScreenStateTest, PlayStartsAtOnceAndTakesTheTitleWhenItArrives) {
    // The answer names no thumbnail, so the one derived from the link has to survive the update.
    // The delay leaves time to see the derived title before the real one replaces it.
    fake.always({{"stdout", R"({"title": "Real Title", "duration": 61})"}, {"delay", 0.2}});
    home->setUrlText(kWatchLink);
    home->submitPlay();
    ASSERT_TRUE(waitUntil([&] { return playback().hasCurrentVideo(); }));
    EXPECT_EQ(playback().currentVideo()->title, "www.youtube.com - watch");
    EXPECT_EQ(playback().currentVideo()->thumbnailPath, kWatchThumb);
    ASSERT_TRUE(waitUntil([&] { return playback().currentVideo()->title == "Real Title"; }));
    // 61 seconds are shown as "1:01", with the seconds padded to two digits.
    EXPECT_EQ(playback().currentVideo()->duration, "1:01");
    EXPECT_EQ(playback().currentVideo()->thumbnailPath, kWatchThumb) << "kept when the tool names none";
}

TEST_F(HomeScreenStateTest, ContinueWatchingFollowsTheSectionShown) {
    // No source type is given here, and the item still has to count as local in the filter below.
    const VideoItem local{.id = Media + "/h264_6s.mp4", .title = "Local", .path = Media + "/h264_6s.mp4"};
    const VideoItem online{
        .id = kWatchLink, .title = "Online", .sourceType = VideoSourceType::youtube, .path = kWatchLink};
    const VideoItem local2{.id = Media + "/h264_1s.mp4", .title = "Local 2", .path = Media + "/h264_1s.mp4"};
    root->lists()->continueWatching()->setItems({local, online, local2});
    ContinueWatchingFilter* row = home->filteredContinueWatching();
    // Reads the row through its model role, as a view would, and does so anew on each call. The
    // same filter object is used throughout, so it has to follow the section by itself.
    const auto titles = [row] {
        QStringList result;
        for (int i = 0; i < row->rowCount(); ++i)
            result.append(row->index(i, 0).data(VideoListModel::TitleRole).toString());
        return result;
    };
    EXPECT_EQ(titles(), QStringList({"Local", "Local 2"}));

    // A switch takes two steps: switchTo only asks for the fade, and finish makes the new section
    // the shown one. No view is attached here, so the test calls finish in its place.
    SectionSwitch* sections = home->sections();
    QSignalSpy fades(sections, &SectionSwitch::fadeOutRequested);
    QSignalSpy switched(sections, &SectionSwitch::switched);
    sections->switchTo(HomeScreenState::LocalStorage);
    EXPECT_TRUE(fades.isEmpty()) << "the section shown does not fade";
    sections->switchTo(HomeScreenState::OnlineUrl);
    EXPECT_EQ(fades.size(), 1);
    EXPECT_EQ(sections->shown(), HomeScreenState::LocalStorage) << "until the fade has run";
    sections->finish();
    EXPECT_EQ(sections->shown(), HomeScreenState::OnlineUrl);
    ASSERT_EQ(switched.size(), 1);
    EXPECT_EQ(switched[0][0].toInt(), HomeScreenState::OnlineUrl);
    // The filter changes only with the completed switch, and now lists the online entry instead of
    // the two local ones.
    EXPECT_EQ(titles(), QStringList({"Online"}));

    // The filter also follows changes of its source list: with the online section shown, a list
    // holding just a local video leaves the row empty.
    root->lists()->continueWatching()->setItems({local});
    EXPECT_EQ(row->count(), 0);
}

TEST_F(HomeScreenStateTest, AContinueWatchingCardAsksWhetherToResume) {
    const VideoItem first{.id = Media + "/h264_6s.mp4", .title = "First", .path = Media + "/h264_6s.mp4"};
    const VideoItem second{.id = Media + "/h264_1s.mp4", .title = "Second", .path = Media + "/h264_1s.mp4"};
    root->lists()->continueWatching()->setItems({first, second});

    // No answer has been scripted yet, which the dialogs report as a dismissal, so the question is
    // asked but nothing may play.
    home->continueWatchingAt(1); // dismissed
    ASSERT_EQ(dialogs.resumeTexts, QStringList({"Resume from last position?"}));
    QTest::qWait(50);
    EXPECT_FALSE(playback().hasCurrentVideo());

    dialogs.resumeAnswer = true;
    home->continueWatchingAt(1);
    ASSERT_TRUE(waitUntil([&] { return playback().currentVideoId() == second.id; }));
    // Playing the second card queues the whole row in its order, with the first video still ahead
    // of the one playing.
    EXPECT_EQ(ids(playback().queue()), QStringList({first.id, second.id}));
}

TEST_F(HomeScreenStateTest, DroppedFilesAndFoldersPlayAsOneQueue) {
    QTemporaryDir folder;
    // All three are copies of the same video, so "notes.txt" is playable by content and can only
    // be left out because of its name. "b clip.mp4" is made before "A clip.mkv", so the order
    // expected below comes from sorting, not from creation.
    for (const char* name : {"b clip.mp4", "A clip.mkv", "notes.txt"})
        ASSERT_TRUE(QFile::copy(Media + "/h264_1s.mp4", folder.filePath(name)));
    const QString single = Media + "/h264_6s.mp4";
    // Mixes the kinds of drop: a file, a folder, a web link and an ftp link. The queue keeps the
    // order of the drop, puts the folder's videos in the folder's place and leaves the ftp link
    // out.
    home->playDropped({QUrl::fromLocalFile(single), QUrl::fromLocalFile(folder.path()),
                       QUrl("https://cdn.example.org/x.mp4"), QUrl("ftp://example.org/y.mp4")});
    ASSERT_TRUE(waitUntil([&] { return playback().currentVideoId() == single; }));
    EXPECT_EQ(ids(playback().queue()),
              QStringList({single, folder.filePath("A clip.mkv"), folder.filePath("b clip.mp4"),
                           "https://cdn.example.org/x.mp4"}));
    // The title of a dropped file is its name without the extension.
    EXPECT_EQ(playback().queue().at(1).title, "A clip");

    // Nothing playable: nothing changes.
    home->playDropped({QUrl::fromLocalFile(folder.filePath("notes.txt"))});
    QTest::qWait(50);
    EXPECT_EQ(playback().currentVideoId(), single);
}

} // namespace
