#include "services/thumbnails/thumbnail_service.h"

#include "support/await_task.h"
#include "support/loopback_http_server.h"
#include "support/wait_until.h"
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace {

// The build has to define this macro as a string literal naming the folder of sample videos.
const QString media = QStringLiteral(CORVANEL_TEST_MEDIA);

// Frames the service grabbed, as (video, second) pairs, in the order taken.
struct FrameLog {
    // Frames are appended on the threads that generate them while the test reads the list on its
    // own.
    std::mutex mutex;
    QList<QPair<QString, double>> frames;

    QList<QPair<QString, double>> taken() {
        // Returns a copy, so the caller can look through it without holding the lock.
        std::lock_guard lock(mutex);
        return frames;
    }
};

class ThumbnailServiceTest : public ::testing::Test {
protected:
    QTemporaryDir videos;
    QTemporaryDir cache;
    // Shared by the services made in one test, so the frame counts add up across them. The hook
    // holds its own reference and therefore does not depend on the fixture's lifetime.
    std::shared_ptr<FrameLog> log = std::make_shared<FrameLog>();

    std::unique_ptr<ThumbnailService> makeService() {
        ThumbnailService::Options options;
        options.cacheDir = cache.path();
        options.limits.ready = std::chrono::milliseconds(1500);
        // The queue tests count on exactly four slots; a change here changes their expected
        // numbers.
        options.generations = 4;
        options.onFrameGrabbed = [log = log](const QString& path, double position) {
            std::lock_guard lock(log->mutex);
            log->frames.append({path, position});
        };
        return std::make_unique<ThumbnailService>(options);
    }

    // A private copy of a test video, so that its time stamps can be changed.
    QString copy(const QString& name, const QString& as = {}) {
        // QFile::copy does not overwrite, so a target name can be used once per test. An empty
        // second name keeps the original one.
        const QString target = videos.filePath(as.isEmpty() ? name : as);
        EXPECT_TRUE(QFile::copy(media + u'/' + name, target));
        return target;
    }
};

// Every update a service sends.
struct Updates {
    QList<ThumbnailUpdate> received;
    explicit Updates(ThumbnailService& service) {
        // The lambda keeps this object's address, so the object must stay where it was built while
        // the service sends updates.
        QObject::connect(&service, &ThumbnailService::updates, &service,
                         [this](const ThumbnailUpdate& update) { received.append(update); });
    }
    qsizetype count() const { return received.size(); }
};

// The thumbnail file the service names for a video as it is now.
QString expectedThumbnail(const QString& cacheDir, const QString& video) {
    const QFileInfo info(video);
    const QByteArray key = video.toUtf8() + '\0' + QByteArray::number(info.size()) + '\0' +
                           QByteArray::number(info.lastModified().toMSecsSinceEpoch());
    return QDir(cacheDir).filePath(
        QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex()) + ".jpg");
}

QStringList picturesIn(const QString& dir) {
    return QDir(dir).entryList({QStringLiteral("*.jpg")}, QDir::Files);
}

bool setModified(const QString& path, const QDateTime& time) {
    QFile file(path);
    // The time can only be set on an open file, and ReadWrite opens it without cutting off its
    // content.
    return file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime);
}

// Results come in the order of the requests, whichever finishes first. The tasks are moved out, so
// the vector must not be awaited again.
template <typename T> QList<T> awaitAll(std::vector<QCoro::Task<T>>& tasks) {
    QList<T> results;
    for (auto& task : tasks)
        results.append(awaitTask(std::move(task)));
    return results;
}

TEST(ThumbnailSeekPosition, followsTheLengthOfTheVideo) {
    // Under ten seconds the positions fit 30 % of the length, rounded: 5 s gives 1.5 and so 2, 8 s
    // gives 2.4 and so 2, 1 s gives 0.3 and so 0. An unknown length (0 or less) and the lengths
    // from 10 s up give second 10.
    const QList<QPair<int, int>> cases = {{-1, 10}, {0, 10}, {1, 0}, {2, 1}, {3, 1},   {4, 1},
                                          {5, 2},   {6, 2},  {8, 2}, {9, 3}, {10, 10}, {7200, 10}};
    for (const auto& [duration, position] : cases)
        EXPECT_EQ(ThumbnailService::seekPositionFor(duration), position) << duration;
}

TEST_F(ThumbnailServiceTest, capturesTheFrameAtTheChosenSecondAsAFullSizeJpeg) {
    auto service = makeService();
    Updates updates(*service);
    const QList<QPair<QString, double>> cases = {{QStringLiteral("h264_1s.mp4"), 0.0},
                                                 {QStringLiteral("h264_6s.mp4"), 2.0},
                                                 {QStringLiteral("long_60s.mp4"), 10.0}};
    for (const auto& [name, second] : cases) {
        const QString video = media + u'/' + name;
        const auto thumbnail = awaitTask(service->getThumbnail(video));
        ASSERT_TRUE(thumbnail) << name.toStdString();
        EXPECT_EQ(*thumbnail, expectedThumbnail(cache.path(), video));
        QImageReader reader(*thumbnail);
        EXPECT_EQ(reader.format(), "jpeg");
        EXPECT_EQ(reader.size(), QSize(320, 180));
        const auto frames = log->taken();
        ASSERT_FALSE(frames.isEmpty());
        EXPECT_EQ(frames.last().first, video);
        EXPECT_NEAR(frames.last().second, second, 0.11) << name.toStdString();
    }
    EXPECT_EQ(updates.count(), 3);
}

// Mean difference of two pictures of one size, 0 (alike) to 1, over red, green and blue.
double pictureDistance(const QImage& a, const QImage& b) {
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    if (left.size() != right.size() || left.isNull())
        return 1;
    double sum = 0;
    for (int y = 0; y < left.height(); ++y)
        for (int x = 0; x < left.width(); ++x) {
            const QRgb p = left.pixel(x, y), q = right.pixel(x, y);
            sum +=
                std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * 255 * left.width() * left.height());
}

// Ten seconds into this video is frame 250, ten frames after a keyframe: the
// thumbnail is that frame, as the reference decoder gives it (the JPEG and the
// colour conversion differ a little), and not a frame beside it.
TEST_F(ThumbnailServiceTest, theThumbnailIsTheExactFrameAtTheChosenSecond) {
    auto service = makeService();
    const auto thumbnail = awaitTask(service->getThumbnail(media + "/frames_12s.mp4"));
    ASSERT_TRUE(thumbnail);
    const QImage picture(*thumbnail);
    auto distanceTo = [&](int frame) {
        return pictureDistance(picture, QImage(media + QStringLiteral("/frames_12s_%1.png").arg(frame)));
    };
    const double exact = distanceTo(250);
    EXPECT_LT(exact, 0.03);
    for (const int neighbour : {249, 251})
        EXPECT_GT(distanceTo(neighbour), 4 * exact) << neighbour;
}

TEST_F(ThumbnailServiceTest, requestsForOnePendingVideoShareOneGeneration) {
    auto service = makeService();
    Updates updates(*service);
    const QString video = media + "/h264_6s.mp4";
    std::vector<QCoro::Task<std::optional<QString>>> tasks;
    tasks.push_back(service->getThumbnail(video));
    tasks.push_back(service->getThumbnail(video));
    // Nothing has been awaited yet: the calls themselves have started the generation, and the
    // second one has joined it.
    EXPECT_EQ(service->activeGenerations(), 1);
    const auto answers = awaitAll(tasks);
    ASSERT_TRUE(answers[0]);
    EXPECT_EQ(answers[0], answers[1]);
    // Two requests, but one captured frame and one update.
    EXPECT_EQ(log->taken().size(), 1);
    ASSERT_EQ(updates.count(), 1);
    const ThumbnailUpdate update = updates.received.first();
    EXPECT_EQ(update.videoPath, video);
    EXPECT_EQ(update.thumbnailPath, *answers[0]);
}

TEST_F(ThumbnailServiceTest, aFifthRequestWaitsForAFreeSlot) {
    auto service = makeService();
    std::vector<QCoro::Task<std::optional<QString>>> tasks;
    for (int i = 0; i < 5; ++i)
        tasks.push_back(service->getThumbnail(copy("h264_6s.mp4", QStringLiteral("v%1.mp4").arg(i))));
    // The five copies have different paths, since requests for one path would share a slot and
    // leave nothing to queue.
    EXPECT_EQ(service->activeGenerations(), 4);
    EXPECT_EQ(service->queuedRequests(), 1);
    // The first answer arrives after its generation ended and handed its slot on.
    const auto first = awaitTask(std::move(tasks[0]));
    EXPECT_TRUE(first);
    EXPECT_EQ(service->queuedRequests(), 0);
    for (int i = 1; i < 5; ++i)
        EXPECT_TRUE(awaitTask(std::move(tasks[i]))) << i;
    EXPECT_EQ(service->activeGenerations(), 0);
}

TEST_F(ThumbnailServiceTest, cancelAndDisposeAnswerQueuedRequestsAndLetRunningOnesFinish) {
    for (const bool dispose : {false, true}) {
        auto service = makeService();
        Updates updates(*service);
        std::vector<QCoro::Task<std::optional<QString>>> tasks;
        for (int i = 0; i < 5; ++i)
            tasks.push_back(service->getThumbnail(media + (i == 4 ? "/long_60s.mp4" : "/h264_6s.mp4")));
        // Four copies of one path share a generation, so the long video is running too.
        for (int i = 0; i < 4; ++i)
            tasks.push_back(
                service->getThumbnail(copy("h264_1s.mp4", QStringLiteral("c%1-%2.mp4").arg(dispose).arg(i))));
        EXPECT_EQ(service->queuedRequests(), 2);
        if (dispose)
            service->dispose();
        else
            service->cancelPending();
        const auto answers = awaitAll(tasks);
        for (int i = 0; i < 7; ++i)
            EXPECT_TRUE(answers[i]) << i;
        for (int i = 7; i < 9; ++i)
            EXPECT_FALSE(answers[i]) << i;
        EXPECT_EQ(updates.count(), dispose ? 0 : 4);
        if (dispose) {
            EXPECT_FALSE(awaitTask(service->getThumbnail(media + "/h264_6s.mp4")));
            EXPECT_EQ(awaitTask(service->probeVideoMetadata(media + "/h264_6s.mp4")).status,
                      ProbedMetadata::Status::unknown);
        }
        cache.remove();
        ASSERT_TRUE(QDir().mkpath(cache.path()));
    }
}

// A thumbnail belongs to the file as it was: found on disk without an engine while
// the file keeps its size and time, made anew once either changes.
TEST_F(ThumbnailServiceTest, aChangedVideoGetsANewThumbnail) {
    const QString video = copy("h264_6s.mp4");
    auto first = makeService();
    const auto thumbnail = awaitTask(first->getThumbnail(video));
    ASSERT_TRUE(thumbnail);

    auto second = makeService();
    EXPECT_EQ(awaitTask(second->getThumbnail(video)), thumbnail);
    EXPECT_EQ(second->filesOpened(), 0);

    // Replaced by another video of the same name: a new file beside the old one.
    ASSERT_TRUE(QFile::remove(video));
    copy("halves.mp4", "h264_6s.mp4");
    auto third = makeService();
    const auto replaced = awaitTask(third->getThumbnail(video));
    ASSERT_TRUE(replaced);
    EXPECT_NE(replaced, thumbnail);
    EXPECT_EQ(*replaced, expectedThumbnail(cache.path(), video));
    EXPECT_EQ(third->filesOpened(), 1);
    // Only its time changes: new again.
    ASSERT_TRUE(setModified(video, QFileInfo(video).lastModified().addSecs(-60)));
    const auto touched = awaitTask(makeService()->getThumbnail(video));
    ASSERT_TRUE(touched);
    EXPECT_NE(touched, replaced);
    EXPECT_EQ(log->taken().size(), 3);

    // The service that remembers a thumbnail serves it while its file is there ...
    EXPECT_EQ(awaitTask(third->getThumbnail(video)), replaced);
    // ... and makes one again once it is gone.
    ASSERT_TRUE(QFile::remove(*touched));
    ASSERT_TRUE(QFile::remove(*replaced));
    EXPECT_EQ(awaitTask(third->getThumbnail(video)), touched);
    EXPECT_EQ(log->taken().size(), 4);
}

TEST_F(ThumbnailServiceTest, pathsThatDifferOnlyInCaseAreTwoVideos) {
    const QString upper = copy("h264_1s.mp4", "Movie.mp4");
    const QString lower = copy("halves.mp4", "movie.mp4");
    auto service = makeService();
    const auto first = awaitTask(service->getThumbnail(upper));
    const auto second = awaitTask(service->getThumbnail(lower));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(QImageReader(*first).size(), QSize(320, 180));
    EXPECT_EQ(log->taken().size(), 2);
}

TEST_F(ThumbnailServiceTest, preloadingGeneratesOnceAndYieldsToExplicitRequests) {
    auto service = makeService();
    Updates updates(*service);
    QStringList preloads;
    for (int i = 0; i < 6; ++i)
        preloads << copy("h264_6s.mp4", QStringLiteral("p%1.mp4").arg(i));
    service->preloadThumbnails(preloads);
    // The cache folder is read on a worker first; then the preloads fill every slot.
    EXPECT_TRUE(waitUntil([&] { return service->activeGenerations() == 4; }));
    auto explicitRequest = service->getThumbnail(copy("h264_1s.mp4", "explicit.mp4"));
    EXPECT_EQ(service->queuedRequests(), 1);
    // When the first slot frees, the explicit request takes it before the two
    // preloads that were handed in earlier.
    std::optional<int> queuedAfterFirstUpdate;
    auto firstUpdate = std::make_shared<QMetaObject::Connection>();
    *firstUpdate =
        QObject::connect(service.get(), &ThumbnailService::updates, service.get(), [&, firstUpdate] {
            QObject::disconnect(*firstUpdate);
            QTimer::singleShot(0, service.get(), [&] { queuedAfterFirstUpdate = service->queuedRequests(); });
        });
    EXPECT_TRUE(awaitTask(std::move(explicitRequest)));
    EXPECT_TRUE(waitUntil([&] { return updates.count() == 7; }));
    EXPECT_EQ(queuedAfterFirstUpdate, 0);

    // Valid thumbnails are only remembered: no engine, no updates.
    auto again = makeService();
    Updates noUpdates(*again);
    again->preloadThumbnails(preloads);
    EXPECT_TRUE(waitUntil([&] { return again->activeGenerations() == 0; }));
    EXPECT_TRUE(awaitTask(again->getThumbnail(preloads.last())));
    EXPECT_EQ(log->taken().size(), 7);
    EXPECT_EQ(noUpdates.count(), 0);
}

TEST_F(ThumbnailServiceTest, filesWithoutAPictureAreAnsweredWithNothing) {
    auto service = makeService();
    Updates updates(*service);
    const QStringList names = {"audio_only.m4a", "damaged.mp4", "truncated.mp4", "missing.mp4"};
    for (const QString& name : names) {
        const QString video = media + u'/' + name;
        EXPECT_FALSE(awaitTask(service->getThumbnail(video))) << name.toStdString();
        EXPECT_EQ(awaitTask(service->probeVideoMetadata(video)).status, ProbedMetadata::Status::none)
            << name.toStdString();
    }
    EXPECT_EQ(updates.count(), 0);
    EXPECT_TRUE(picturesIn(cache.path()).isEmpty());
    // That they give none is remembered: no engine opens them again.
    auto again = makeService();
    for (const QString& name : names)
        EXPECT_FALSE(awaitTask(again->getThumbnail(media + u'/' + name))) << name.toStdString();
    EXPECT_EQ(again->filesOpened(), 0);
}

// A video without a thumbnail is probed by making it, so the probe and the
// thumbnail cost one load; a later probe of the same file is answered from memory.
TEST_F(ThumbnailServiceTest, aProbeAndAThumbnailShareOneLoad) {
    const QString video = copy("h264_6s.mp4");
    auto service = makeService();
    const ProbedMetadata probed = awaitTask(service->probeVideoMetadata(video));
    ASSERT_TRUE(probed.found());
    EXPECT_EQ(probed.metadata.duration, "00:06");
    EXPECT_EQ(probed.metadata.resolution, QString::fromUtf8("320×180"));
    EXPECT_EQ(awaitTask(service->getThumbnail(video)), expectedThumbnail(cache.path(), video));
    EXPECT_EQ(awaitTask(service->probeVideoMetadata(video)), probed);
    EXPECT_EQ(service->filesOpened(), 1);
}

// A file named like a video may be an EDL or a playlist that points elsewhere (here
// at a real video, in the wild at network addresses): nothing it refers to is opened.
TEST_F(ThumbnailServiceTest, whatAFileRefersToIsNotOpened) {
    const QByteArray target = QFile::encodeName(media + "/h264_6s.mp4");
    const std::pair<const char*, QByteArray> cases[] = {
        {"edl.mp4", "# mpv EDL v0\n" + target + "\n"},
        {"list.mp4", "#EXTM3U\n" + target + "\n"},
    };
    auto service = makeService();
    for (const auto& [name, content] : cases) {
        QFile file(videos.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
        file.close();
        EXPECT_FALSE(awaitTask(service->probeVideoMetadata(file.fileName())).found()) << name;
        EXPECT_FALSE(awaitTask(service->getThumbnail(file.fileName()))) << name;
    }
    EXPECT_TRUE(picturesIn(cache.path()).isEmpty());
}

// The same in the wild: lists of network addresses make no engine contact the network.
TEST_F(ThumbnailServiceTest, aFileThatNamesNetworkAddressesMakesNoRequest) {
    LoopbackHttpServer server;
    server.route("GET", "/v.mp4", {.body = QByteArray(4096, 'x')});
    server.route("GET", "/seg.ts", {.body = QByteArray(4096, 'x')});
    const QByteArray address = server.url(QStringLiteral("/v.mp4")).toEncoded();
    const QByteArray segment = server.url(QStringLiteral("/seg.ts")).toEncoded();
    const std::pair<const char*, QByteArray> cases[] = {
        {"edl.mp4", "# mpv EDL v0\n" + address + "\n"},
        {"list.mp4", "#EXTM3U\n" + address + "\n" + address + "\n"},
        {"hls.mkv", "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:2,\n" + segment + "\n#EXT-X-ENDLIST\n"},
        {"plain.avi", address + "\n"},
        {"pls.mov", "[playlist]\nFile1=" + address + "\nNumberOfEntries=1\n"},
    };
    auto service = makeService();
    for (const auto& [name, content] : cases) {
        QFile file(videos.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
        file.close();
        EXPECT_FALSE(awaitTask(service->probeVideoMetadata(file.fileName())).found()) << name;
        EXPECT_FALSE(awaitTask(service->getThumbnail(file.fileName()))) << name;
        // A connection made as the engine went is counted once the loop turns.
        QTest::qWait(300);
        EXPECT_EQ(server.connectionCount(), 0) << name;
    }
    EXPECT_TRUE(picturesIn(cache.path()).isEmpty());
}

TEST_F(ThumbnailServiceTest, probesReportDurationAndSize) {
    auto service = makeService();
    const auto rounded = awaitTask(service->probeVideoMetadata(media + "/h264_59_6s.mp4")).metadata;
    EXPECT_EQ(rounded.durationSeconds, 60);
    EXPECT_EQ(rounded.duration, "01:00");
    EXPECT_EQ(rounded.resolution, QString::fromUtf8("160×90"));
    EXPECT_EQ(rounded.width, 160);
    EXPECT_EQ(rounded.height, 90);
    const auto webm = awaitTask(service->probeVideoMetadata(media + "/vp9_2s.webm")).metadata;
    EXPECT_EQ(webm.duration, "00:02");
    EXPECT_EQ(webm.resolution, QString::fromUtf8("320×180"));
}

// One engine serves file after file: each answer is the file's own, whatever the
// engine opened before, and an engine that failed is not kept.
TEST(MpvFrameGrabber, anEngineIsReusedForTheNextFileAndEndedWhenReleased) {
    MpvFrameGrabber grabber;
    const MpvFrameGrabber::Limits limits{std::chrono::milliseconds(1500), std::chrono::milliseconds(5000)};
    const auto small = grabber.probe(media + "/h264_59_6s.mp4", limits);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->width, 160);
    EXPECT_EQ(grabber.idleEngines(), 1);

    const auto grabbed = grabber.grab(media + "/halves.mp4", limits, [](int duration) {
        EXPECT_EQ(duration, 3);
        return 1;
    });
    ASSERT_TRUE(grabbed.frame && grabbed.probe);
    EXPECT_EQ(grabbed.probe->width, 320);
    const GrabbedFrame* frame = &*grabbed.frame;
    EXPECT_EQ(frame->image.size(), QSize(320, 180));
    EXPECT_NEAR(frame->position, 1.0, 0.05);
    // The top half is red and the bottom half blue, as in this file's frames.
    EXPECT_GT(qRed(frame->image.pixel(160, 40)), 200);
    EXPECT_GT(qBlue(frame->image.pixel(160, 140)), 200);
    EXPECT_EQ(grabber.idleEngines(), 1);

    for (const char* failing : {"damaged.mp4", "audio_only.m4a", "missing.mp4"})
        EXPECT_FALSE(grabber.probe(media + u'/' + QLatin1String(failing), limits)) << failing;
    EXPECT_EQ(grabber.idleEngines(), 0);

    const auto webm = grabber.probe(media + "/vp9_2s.webm", limits);
    ASSERT_TRUE(webm);
    EXPECT_EQ(webm->width, 320);
    EXPECT_NEAR(webm->durationSeconds, 2.0, 0.1);
    EXPECT_EQ(grabber.idleEngines(), 1);
    grabber.releaseIdleEngines();
    EXPECT_EQ(grabber.idleEngines(), 0);
    // A picture holds the engine's answer it lies in, whatever became of the engine.
    EXPECT_GT(qRed(frame->image.pixel(160, 40)), 200);
    EXPECT_GT(qBlue(frame->image.pixel(160, 140)), 200);
}

// An engine stays for the next request and ends once the service has been idle
// for its idle time.
TEST_F(ThumbnailServiceTest, idleEnginesEndAfterTheIdleTime) {
    ThumbnailService::Options options;
    options.cacheDir = cache.path();
    options.engineIdleTime = std::chrono::milliseconds(300);
    ThumbnailService service(options);
    ASSERT_TRUE(awaitTask(service.probeVideoMetadata(media + "/h264_6s.mp4")).found());
    EXPECT_EQ(service.idleEngines(), 1);
    EXPECT_TRUE(waitUntil([&] { return service.idleEngines() == 0; }, 5000));
    ASSERT_TRUE(awaitTask(service.probeVideoMetadata(media + "/vp9_2s.webm")).found());
    EXPECT_EQ(service.idleEngines(), 1);
}

// Sessions block until their answer is known, so they must never run on the
// interface thread: a timer there keeps its pace while four generations and four
// probes run. Each generation also holds its thread for a second after its frame,
// which would show as a gap of at least that long if generations ran there.
TEST_F(ThumbnailServiceTest, theInterfaceThreadKeepsTurningWhileSessionsRun) {
    constexpr auto hold = std::chrono::milliseconds(1000);
    ThumbnailService::Options options;
    options.cacheDir = cache.path();
    options.generations = 4;
    options.onFrameGrabbed = [hold](const QString&, double) { std::this_thread::sleep_for(hold); };
    ThumbnailService service(options);

    QElapsedTimer clock;
    clock.start();
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    int ticks = 0;
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
        ++ticks;
    });
    ticker.start();

    std::vector<QCoro::Task<std::optional<QString>>> thumbnails;
    std::vector<QCoro::Task<ProbedMetadata>> probes;
    for (int i = 0; i < options.generations; ++i) {
        thumbnails.push_back(service.getThumbnail(copy("h264_6s.mp4", QStringLiteral("t%1.mp4").arg(i))));
        probes.push_back(service.probeVideoMetadata(copy("vp9_2s.webm", QStringLiteral("p%1.webm").arg(i))));
    }
    for (const auto& thumbnail : awaitAll(thumbnails))
        EXPECT_TRUE(thumbnail);
    for (const auto& probe : awaitAll(probes))
        EXPECT_TRUE(probe.found());
    const qint64 elapsed = clock.elapsed();
    ticker.stop();

    ASSERT_GE(elapsed, hold.count());
    EXPECT_LT(longestGap, hold.count() / 2) << ticks << " ticks in " << elapsed << " ms";
    EXPECT_GT(ticks, elapsed / 10 / 4) << "the timer fell far behind its pace";
}

TEST(VideoMetadata, durationTextsAndResolution) {
    struct Case {
        double seconds;
        std::optional<QString> text;
        std::optional<int> whole;
    };
    // Seconds are rounded first and then split, so 3725 becomes 1 h, 2 min and 5 s; the hours
    // appear from 3600 on. A length of 0.4 s is known and gives 00:00, while zero, negative and
    // NaN count as unknown and give neither text nor number.
    const QList<Case> cases = {{59.6, "01:00", 60},
                               {65, "01:05", 65},
                               {3600, "01:00:00", 3600},
                               {3725, "01:02:05", 3725},
                               {0.4, "00:00", 0},
                               {0, {}, {}},
                               {-3, {}, {}},
                               {std::nan(""), {}, {}}};
    for (const Case& c : cases) {
        const auto metadata = VideoMetadata::fromReported(c.seconds, 640, 360);
        EXPECT_EQ(metadata.duration, c.text) << c.seconds;
        EXPECT_EQ(metadata.durationSeconds, c.whole) << c.seconds;
    }
    EXPECT_EQ(VideoMetadata::fromReported(1, 640, 360).resolution, QString::fromUtf8("640×360"));
    const auto noWidth = VideoMetadata::fromReported(1, 0, 360);
    // The text needs two usable sides. A reported width of 0 is still passed on as it is, and a
    // missing height stays missing instead of becoming 0.
    EXPECT_FALSE(noWidth.resolution);
    EXPECT_EQ(noWidth.width, 0);
    const auto noHeight = VideoMetadata::fromReported(1, 640, std::nullopt);
    EXPECT_FALSE(noHeight.resolution);
    EXPECT_EQ(noHeight.width, 640);
    EXPECT_FALSE(noHeight.height);
}

} // namespace
