// The texts and presses of the panels beside the player's video.
#include "screens/player_panels/player_panels_state.h"
#include "support/scripted_dialogs.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Flattens the model into "label=value" strings in row order, read by role as a view would read
// them. One list comparison then checks wording, order and the rows that must be absent.
QStringList rowsOf(PlayerPanelsState& panels) {
    QStringList rows;
    const LabelledValueModel& model = panels.infoRows();
    for (int row = 0; row < model.rowCount(); ++row)
        rows.append(model.data(model.index(row), LabelledValueModel::LabelRole).toString() + "=" +
                    model.data(model.index(row), LabelledValueModel::ValueRole).toString());
    return rows;
}

} // namespace

TEST(PlayerPanels, InformationRowsFollowTheSourceType) {
    PlayerPanelsState panels;
    // Attached before the first setVideo, so the row changes between the cases are checked as
    // well. Fatal mode ends the run at the first inconsistent model signal.
    QAbstractItemModelTester tester(&panels.infoRows(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Set once and apart from the video. "Duration=3:25" is expected in all the cases, so setVideo
    // must not clear it.
    panels.setDurationLabel("3:25");
    struct Case {
        VideoItem video;
        QStringList rows;
        bool localFile;
    };
    // Without a file name the title stands in. A local file keeps its rows and says Unknown for
    // what is missing, while the online sources drop resolution, size and format, and the stream
    // without a path has no File Path row. The size is counted in steps of 1024: 1536 * 1024 bytes
    // is 1.5 MB.
    const Case cases[] = {
        {{.id = "pl_x",
          .title = "Song",
          .sourceType = VideoSourceType::youtube,
          .path = QString("https://www.youtube.com/watch?v=x")},
         {"File Name=Song", "File Path=https://www.youtube.com/watch?v=x", "Duration=3:25",
          "Source Type=YouTube"},
         false},
        {{.id = "/v/a.mkv",
          .title = "a",
          .path = QString("/v/a.mkv"),
          .fileName = QString("a.mkv"),
          .resolution = QString("1920x1080"),
          .fileSizeBytes = 1536 * 1024,
          .format = QString("MKV")},
         {"File Name=a.mkv", "File Path=/v/a.mkv", "Resolution=1920x1080", "Duration=3:25",
          "File Size=1.5 MB", "Video Format=MKV", "Source Type=Local"},
         true},
        {{.id = "/v/b.mp4", .title = "b title", .path = QString("/v/b.mp4")},
         {"File Name=b title", "File Path=/v/b.mp4", "Resolution=Unknown", "Duration=3:25",
          "File Size=Unknown", "Video Format=Unknown", "Source Type=Local"},
         true},
        {{.id = "s", .title = "Stream", .sourceType = VideoSourceType::hls},
         {"File Name=Stream", "Duration=3:25", "Source Type=HLS Stream"},
         false},
    };
    for (const Case& c : cases) {
        // The same panels object takes the videos in turn, so rows of the one before must go:
        // seven for a.mkv, then seven with other values, then three for the stream.
        panels.setVideo(c.video);
        EXPECT_EQ(rowsOf(panels), c.rows) << c.video.id.toStdString();
        EXPECT_EQ(panels.isLocalFile(), c.localFile) << c.video.id.toStdString();
    }
}

TEST(PlayerPanels, PressesTellWhatChangedAndAddTheFileToAPlaylist) {
    PlayerPanelsState panels;
    ScriptedDialogs dialogs;
    panels.setDialogs(&dialogs);
    panels.setVideo(VideoItem{
        .id = "/v/a.mp4", .title = "A", .path = QString("/v/a.mp4"), .thumbnailPath = QString("/t/a.jpg")});
    QSignalSpy messages(&panels, &PlayerPanelsState::showAppSnackBar);
    QSignalSpy favoriteToggles(&panels, &PlayerPanelsState::toggleFavoriteRequested);
    // The message depends on the flag at the time of the press: a favorite says removed, otherwise
    // added. The test sets the flag itself between presses, so the expected texts don't depend on
    // anyone answering the toggle request.
    panels.setFavorite(true);
    panels.pressFavorite();
    panels.setFavorite(false);
    panels.pressFavorite();
    panels.pressWatchLater();
    panels.setWatchLater(true);
    panels.pressWatchLater();
    EXPECT_EQ(favoriteToggles.size(), 2);
    QStringList texts;
    for (const auto& args : messages)
        texts.append(args.at(0).toString());
    EXPECT_EQ(texts, QStringList({"Removed from favorites", "Added to favorites", "Added to Watch Later",
                                  "Removed from Watch Later"}));

    panels.addToPlaylist();
    ASSERT_EQ(dialogs.additions.size(), 1);
    EXPECT_EQ(dialogs.additions.constFirst().sourceKey, "/v/a.mp4");
    EXPECT_EQ(dialogs.additions.constFirst().thumbnail, "/t/a.jpg");
    EXPECT_EQ(dialogs.additions.constFirst().title, "A");

    // An empty title falls back to "Playlist". The queue index counts from zero and the text from
    // one, so index 2 of 12 reads "3 / 12".
    panels.setPlaylistTitle({});
    panels.setQueueIndex(2);
    panels.setQueueCount(12);
    EXPECT_EQ(panels.sidebarTitle(), "Playlist");
    EXPECT_EQ(panels.positionText(), "3 / 12");
}
