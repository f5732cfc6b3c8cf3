// The video file preview with the real thumbnail service on small ffmpeg videos:
// its state class without a window, and the QML component on the offscreen
// platform.
#include "screens/video_file_preview_state.h"
#include "support/wait_until.h"

#include <QDir>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// Checks when a preview asks for a thumbnail, what it shows meanwhile and which answers it
// accepts. The state tests share a fixture that pairs a thumbnail service with a temporary cache
// directory and builds states against it. Setters start the work, waitUntil lets the answer come
// in, and then the path, image source and loading flag are compared. The last two tests create the
// QML item in an engine of their own and find its parts by object name.
Q_IMPORT_QML_PLUGIN(CorvanelPlugin)

namespace {

const QString Media = QStringLiteral(CORVANEL_TEST_MEDIA);

class VideoFilePreviewTest : public ::testing::Test {
protected:
    std::unique_ptr<VideoFilePreviewState> preview(const QString& videoPath,
                                                   const QString& thumbnailPath = {}) {
        // The video path goes in last, so the service and any given thumbnail are already in place
        // when the state learns which video it is for.
        auto state = std::make_unique<VideoFilePreviewState>();
        state->setThumbnailService(&service);
        state->setThumbnailPath(thumbnailPath);
        state->setVideoPath(videoPath);
        return state;
    }
    // Counts the plain files at the top of the cache directory, including pictures a test saved
    // there itself.
    int cachedFiles() const { return int(QDir(cache.path()).entryList(QDir::Files).size()); }

    QTemporaryDir cache;
    // Declared after the directory because its options read cache.path(), and so destroyed before
    // it: the directory is still there while the service shuts down.
    ThumbnailService service{ThumbnailService::Options{.cacheDir = cache.path()}};
};

} // namespace

TEST_F(VideoFilePreviewTest, AnUnknownThumbnailIsMadeWhileTheShimmerShows) {
    auto state = preview(Media + "/h264_6s.mp4");
    // Checked with no wait after the setters, so loading must be on as soon as the video path is
    // set.
    EXPECT_TRUE(state->loading());
    EXPECT_TRUE(state->imageSource().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !state->loading(); }));
    const QString first = state->currentThumbnailPath();
    ASSERT_FALSE(first.isEmpty());
    EXPECT_FALSE(QImage(first).isNull());
    EXPECT_EQ(state->imageSource(), QUrl::fromLocalFile(first));

    // Another video: the current thumbnail goes back to the given one (none) and a
    // new one is made.
    state->setVideoPath(Media + "/halves.mp4");
    EXPECT_TRUE(state->loading());
    EXPECT_TRUE(state->currentThumbnailPath().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !state->loading(); }));
    EXPECT_NE(state->currentThumbnailPath(), first);
    EXPECT_FALSE(QImage(state->currentThumbnailPath()).isNull());
}

TEST_F(VideoFilePreviewTest, NothingIsAskedForWhenTheThumbnailIsKnownOrCannotBeMade) {
    const QString given = cache.filePath("given.jpg");
    QImage(16, 9, QImage::Format_RGB32).save(given);
    const std::pair<QString, QString> cases[] = {
        {Media + "/h264_6s.mp4", given},                       // known thumbnail
        {Media + "/h264_6s.mp4", "https://example.com/t.jpg"}, // known network thumbnail
        {"", ""},                                              // no video
    };
    for (const auto& [video, thumbnail] : cases) {
        auto state = preview(video, thumbnail);
        EXPECT_FALSE(state->loading()) << video.toStdString() << " " << thumbnail.toStdString();
        EXPECT_EQ(state->currentThumbnailPath(), thumbnail);
    }
    EXPECT_EQ(preview("", "")->imageSource(), QUrl());
    EXPECT_EQ(preview(Media + "/h264_6s.mp4", "https://example.com/t.jpg")->imageSource(),
              QUrl("https://example.com/t.jpg"));
    // A given file that is gone shows the file icon.
    EXPECT_EQ(preview(Media + "/h264_6s.mp4", cache.filePath("gone.jpg"))->imageSource(), QUrl());

    // With no service there is nobody to answer, so the state must not start loading, or the
    // shimmer would stay for good.
    VideoFilePreviewState noService;
    noService.setVideoPath(Media + "/h264_6s.mp4");
    EXPECT_FALSE(noService.loading());

    // An unwanted request has no event to wait for, so a fixed pause gives one time to show up.
    // This covers the missing gone.jpg too: a given path that leads nowhere must not cause a new
    // thumbnail either.
    QTest::qWait(100);
    EXPECT_EQ(service.activeGenerations() + service.queuedRequests(), 0);
    EXPECT_EQ(cachedFiles(), 1) << "only the given file";
}

TEST_F(VideoFilePreviewTest, AFailedRequestKeepsListeningForALaterUpdate) {
    const QString damaged = Media + "/damaged.mp4";
    auto state = preview(damaged);
    ASSERT_TRUE(waitUntil([&] { return !state->loading(); }));
    EXPECT_TRUE(state->currentThumbnailPath().isEmpty());

    const QString later = cache.filePath("later.jpg");
    QImage(16, 9, QImage::Format_RGB32).save(later);
    // Emitted by hand in place of a real generation. The checks follow with no wait in between, so
    // the state has to take or ignore an update inside the signal call; this one names another
    // video and must leave the path empty.
    emit service.updates(ThumbnailUpdate{.videoPath = Media + "/other.mp4", .thumbnailPath = "/x.jpg"});
    EXPECT_TRUE(state->currentThumbnailPath().isEmpty());
    emit service.updates(ThumbnailUpdate{.videoPath = damaged, .thumbnailPath = later});
    EXPECT_EQ(state->currentThumbnailPath(), later);
    EXPECT_EQ(state->imageSource(), QUrl::fromLocalFile(later));
    // The first matching update ends the subscription.
    emit service.updates(ThumbnailUpdate{.videoPath = damaged, .thumbnailPath = "/y.jpg"});
    EXPECT_EQ(state->currentThumbnailPath(), later);
}

TEST_F(VideoFilePreviewTest, AnswersForAPreviewThatMovedOnOrWentAreDropped) {
    auto state = preview(Media + "/h264_6s.mp4");
    state->setVideoPath(Media + "/damaged.mp4"); // asked while the first is still being made
    ASSERT_TRUE(waitUntil([&] { return !state->loading(); }));
    // The loading flag speaks for the second video alone, so the service's own counters are needed
    // to know that the first generation has ended too.
    ASSERT_TRUE(waitUntil([&] { return service.activeGenerations() + service.queuedRequests() == 0; }));
    QTest::qWait(50); // the first answer has arrived
    EXPECT_TRUE(state->currentThumbnailPath().isEmpty()) << "the first video's thumbnail was shown";

    auto gone = preview(Media + "/halves.mp4");
    // Destroyed right after asking, with no wait for the answer. No value is left to compare; the
    // point is that the service comes to rest and nothing touches the deleted state.
    gone.reset();
    ASSERT_TRUE(waitUntil([&] { return service.activeGenerations() == 0; }));
}

TEST_F(VideoFilePreviewTest, TheComponentShowsTheThumbnailProgressAndOverlay) {
    QQmlEngine engine;
    engine.addImportPath("qrc:/qt/qml");
    QQmlComponent component(&engine);
    component.setData("import Corvanel.Components\nVideoFilePreview { width: 320 }", QUrl());
    std::unique_ptr<QObject> made(component.createWithInitialProperties({
        {"thumbnailService", QVariant::fromValue(&service)},
        {"videoPath", Media + "/h264_6s.mp4"},
        {"fileName", "h264_6s.mp4"},
        {"progress", 0.456},
        {"overlayText", "0:06"},
    }));
    ASSERT_TRUE(made) << component.errorString().toStdString();
    auto* item = qobject_cast<QQuickItem*>(made.get());
    // The test gives just the width; the height follows at 16:9, 320 * 9 / 16 = 180.
    EXPECT_EQ(item->height(), 180);
    auto find = [&](const char* name) { return item->findChild<QQuickItem*>(name); };
    // Reads the item property anew on every call, because the body is swapped as the state changes
    // and a kept pointer would go stale.
    auto body = [&] { return find("previewBody")->property("item").value<QQuickItem*>(); };

    EXPECT_EQ(body()->objectName(), "thumbnailShimmer");
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem* image = body()->findChild<QQuickItem*>("thumbnailImage");
        return image && image->property("status").toInt() == 1; // Image.Ready
    }));

    // The label rounds 45.6 to 46, while the bar keeps the exact share: 320 * 0.456 = 145.92.
    EXPECT_EQ(find("progressLabel")->property("text").toString(), "46% watched");
    EXPECT_NEAR(find("progressBar")->width(), 320 * 0.456, 0.01);
    QQuickItem* overlay = find("overlayBadge");
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(item->height() - (overlay->y() + overlay->height()), 12); // above the progress track

    item->setProperty("progress", 1.7);
    EXPECT_NEAR(find("progressBar")->width(), 320, 0.01);
    item->setProperty("progress", 0);
    EXPECT_FALSE(find("progressBadge")->isVisible());
    // Distance from the badge's lower edge to the bottom of the preview: 12 with progress and 8
    // without, so the badge drops by 4 when the track goes.
    EXPECT_EQ(item->height() - (overlay->y() + overlay->height()), 8);

    // A video without a picture shows the file icon with its extension.
    item->setProperty("videoPath", Media + "/damaged.mp4");
    item->setProperty("fileName", "damaged.mkv");
    EXPECT_EQ(body()->objectName(), "thumbnailShimmer");
    ASSERT_TRUE(waitUntil([&] { return body()->objectName() == "fileIconFallback"; }));
    // The extension comes from fileName, in capitals: the video path ends in .mp4, the name in
    // .mkv.
    EXPECT_EQ(body()->property("extension").toString(), "MKV");
}

TEST_F(VideoFilePreviewTest, APreviewInANewLayoutAsksForItsPictureOnceLaidOut) {
    // Every request the image reader gets is decoded: a request made while the new
    // layout still passes through other widths costs one more decode, at full size
    // before the preview has any width.
    const QString given = cache.filePath("given.jpg");
    QImage picture(1280, 720, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(given, "JPG", 100));

    QQmlEngine engine;
    engine.addImportPath("qrc:/qt/qml");
    QQmlComponent component(&engine);
    // The window is 300 wide and the column 278, so a request made at the window's width, or at
    // none, can be told from the final one. The item's height hangs on its width, 278 * 9 / 16 =
    // 156.375.
    component.setData("import QtQuick\nimport QtQuick.Layouts\nimport Corvanel.Components\n"
                      "Window {\n"
                      "    property alias thumbnailPath: preview.thumbnailPath\n"
                      "    width: 300; height: 300; visible: true\n"
                      "    ColumnLayout {\n"
                      "        width: 278\n"
                      "        Item {\n"
                      "            Layout.fillWidth: true\n"
                      "            Layout.preferredHeight: width * 9 / 16\n"
                      "            VideoFilePreview { id: preview; anchors.fill: parent }\n"
                      "        }\n"
                      "    }\n"
                      "}\n",
                      QUrl());
    ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
    std::unique_ptr<QObject> made(component.createWithInitialProperties({{"thumbnailPath", given}}));
    ASSERT_TRUE(made) << component.errorString().toStdString();
    auto* window = qobject_cast<QQuickWindow*>(made.get());
    auto* image = window->findChild<QQuickItem*>("thumbnailImage");
    ASSERT_TRUE(image);
    // Made, but not laid out yet: nothing asked for.
    EXPECT_EQ(image->property("status").toInt(), 0) // Image.Null
        << "asked for at width " << image->property("sourceSize").toSize().width();

    ASSERT_TRUE(waitUntil([&] { return image->property("status").toInt() == 1; })); // Image.Ready
    EXPECT_EQ(image->width(), 278);
    // sourceSize is the size asked of the image reader; matching the item's width, it shows that
    // the picture was requested for the laid-out size.
    EXPECT_EQ(image->property("sourceSize").toSize().width(), 278);
}
