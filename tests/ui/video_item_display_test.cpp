// The video item on a real X display (Xvfb, Mesa): real libmpv drawing through the
// OpenGL render API into QML-made items, judged by the window's pixels. The
// engines run with the program's own options, only without a sound card.
#include "mpv/mpv_core.h"
#include "player/media_engine.h"
#include "player/video_item.h"
#include "support/wait_until.h"
#include "support/window_probes.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickWindow>
#include <QThread>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

Q_IMPORT_QML_PLUGIN(CorvanelPlugin)

namespace {

const QString Media = QStringLiteral(CORVANEL_TEST_MEDIA);
const MediaEngine::Options NoSound{{"ao", "null"}};

// The checks allow for the colour conversions between file and screen.
bool isRed(QRgb c) {
    return qRed(c) > 180 && qGreen(c) < 60 && qBlue(c) < 60;
}
bool isBlue(QRgb c) {
    return qBlue(c) > 180 && qRed(c) < 60 && qGreen(c) < 60;
}
class VideoItemDisplayTest : public ::testing::Test {
protected:
    VideoItemDisplayTest() {
        qml.addImportPath("qrc:/qt/qml");
        window = newWindow(QSize(400, 400));
    }

    std::unique_ptr<QQuickWindow> newWindow(QSize size) {
        auto created = std::make_unique<QQuickWindow>();
        created->resize(size);
        created->setColor(Qt::green); // so that black bars are mpv's, not the window's
        return created;
    }

    // An item made the way QML makes it, placed in `target`.
    MpvVideoItem* addItem(QQuickWindow* target, const QRectF& rect) {
        QQmlComponent component(&qml);
        component.setData("import Corvanel\nMpvVideoItem {}", QUrl());
        auto* item = qobject_cast<MpvVideoItem*>(component.create());
        EXPECT_TRUE(item) << component.errorString().toStdString();
        item->setParent(target->contentItem());
        item->setParentItem(target->contentItem());
        item->setPosition(rect.topLeft());
        item->setSize(rect.size());
        return item;
    }

    static void show(QQuickWindow* target) {
        target->show();
        ASSERT_TRUE(waitUntil([target] { return target->isExposed(); }));
    }

    static void setEngine(MpvVideoItem* item, MediaEngine* engine) {
        // Through the QML property, as the views set it.
        item->setProperty("engine", QVariant::fromValue(engine));
    }

    bool waitForPixel(QPoint point, const std::function<bool(QRgb)>& test) {
        return waitUntil([&] { return test(window->grabWindow().pixel(point)); });
    }

    QQmlEngine qml;
    std::unique_ptr<QQuickWindow> window;
};

TEST_F(VideoItemDisplayTest, ShowsTheVideoUprightAndFittedWithBlackBars) {
    MpvVideoItem* item = addItem(window.get(), QRectF(0, 0, 400, 400));
    MediaEngine engine(NoSound);
    setEngine(item, &engine);
    EXPECT_EQ(item->engine(), &engine);

    int contextChanges = 0;
    // The engine as context: the core may outlive this test by a frame.
    QObject::connect(engine.core().get(), &MpvCore::renderContextChanged, &engine, [&] { ++contextChanges; });

    // Opened before the window has ever drawn: the file waits for the render context.
    engine.open(Media + "/halves.mp4", false);
    // A grab of the hidden window draws it once on a temporary OpenGL context, which
    // must not take the engine's render context with it.
    EXPECT_FALSE(window->grabWindow().isNull());
    show(window.get());
    // A 16:9 picture in a square: 87.5 px bars above and below.
    ASSERT_TRUE(waitForPixel({200, 120}, isRed));
    const QImage image = window->grabWindow();
    EXPECT_TRUE(isBlue(image.pixel(200, 280)));
    EXPECT_TRUE(isRed(image.pixel(3, 95)));
    EXPECT_TRUE(isBlue(image.pixel(396, 305)));
    for (const QPoint bar : {QPoint(200, 20), QPoint(5, 80), QPoint(200, 320), QPoint(395, 395)})
        EXPECT_TRUE(isBlack(image.pixel(bar))) << bar.x() << "," << bar.y();
    EXPECT_FALSE(engine.playing()) << "opened with play off";
    EXPECT_EQ(contextChanges, 1);

    engine.play();
    ASSERT_TRUE(waitUntil([&] { return engine.playing() && engine.position() > 0.2; }));
    EXPECT_TRUE(engine.errorText().isEmpty());
}

TEST_F(VideoItemDisplayTest, BrightnessScalesTheColours) {
    window->resize(320, 180);
    MpvVideoItem* item = addItem(window.get(), QRectF(0, 0, 320, 180));
    MediaEngine engine(NoSound);
    setEngine(item, &engine);
    show(window.get());
    engine.open(Media + "/halves.mp4", false);
    ASSERT_TRUE(waitForPixel({160, 45}, isRed));
    const QImage full = window->grabWindow();
    const QRgb red = full.pixel(160, 45);
    const QRgb blue = full.pixel(160, 135);

    item->setProperty("brightness", 0.5);
    ASSERT_TRUE(waitForPixel({160, 45}, [&](QRgb c) { return qRed(c) < qRed(red) * 0.7; }));
    const QImage half = window->grabWindow();
    EXPECT_NEAR(qRed(half.pixel(160, 45)), qRed(red) * 0.5, 12);
    EXPECT_NEAR(qBlue(half.pixel(160, 135)), qBlue(blue) * 0.5, 12);
    EXPECT_LT(qGreen(half.pixel(160, 45)), 30);

    item->setBrightness(0);
    ASSERT_TRUE(waitForPixel({160, 135}, isBlack));
    EXPECT_TRUE(isBlack(window->grabWindow().pixel(160, 45)));

    item->setBrightness(1.7); // clamped to full brightness
    EXPECT_EQ(item->brightness(), 1.0);
    ASSERT_TRUE(waitForPixel({160, 45}, [&](QRgb c) { return qAbs(qRed(c) - qRed(red)) < 8; }));
}

TEST_F(VideoItemDisplayTest, TheEngineMovesBetweenItemsOnItsOneRenderContext) {
    window->resize(400, 120);
    const QRect left(0, 0, 192, 108);
    const QRect right(208, 0, 192, 108);
    MpvVideoItem* first = addItem(window.get(), left);
    MpvVideoItem* second = addItem(window.get(), right);
    MediaEngine engine(NoSound);
    int contextChanges = 0;
    // The engine as context: the core may outlive this test by a frame.
    QObject::connect(engine.core().get(), &MpvCore::renderContextChanged, &engine, [&] { ++contextChanges; });
    setEngine(first, &engine);
    show(window.get());
    engine.open(Media + "/long_60s.mp4");
    ASSERT_TRUE(waitUntil([&] {
        const QImage image = window->grabWindow();
        return litShare(image, left) > 0.5 && litShare(image, right) == 0;
    }));
    ASSERT_TRUE(waitUntil([&] { return engine.position() > 1; }));
    const double before = engine.position();
    double lowest = before;
    QObject::connect(&engine, &MediaEngine::positionChanged,
                     [&](double at) { lowest = std::min(lowest, at); });

    // From the player to the floating view: the picture follows, playback goes on.
    setEngine(first, nullptr);
    setEngine(second, &engine);
    ASSERT_TRUE(waitUntil([&] {
        const QImage image = window->grabWindow();
        return litShare(image, right) > 0.5 && litShare(image, left) == 0;
    }));
    ASSERT_TRUE(waitUntil([&] { return engine.position() > before + 0.5; }));
    EXPECT_TRUE(engine.playing());
    EXPECT_GE(lowest, before) << "the file was reloaded";
    EXPECT_EQ(contextChanges, 1) << "one render context, created once";
    EXPECT_TRUE(engine.core()->hasRenderContext());

    // Both at once draw the same picture.
    setEngine(first, &engine);
    ASSERT_TRUE(waitUntil([&] {
        const QImage image = window->grabWindow();
        return litShare(image, left) > 0.5 && litShare(image, right) > 0.5;
    }));
    EXPECT_EQ(contextChanges, 1);
}

// A hidden item on the same engine (the floating view, made in the background)
// draws nothing, so that mpv draws each frame once and at one size; shown, it
// draws the current picture.
TEST_F(VideoItemDisplayTest, AHiddenItemDrawsNoFrames) {
    const QRect shown(0, 0, 192, 108);
    const QRect hiddenPlace(208, 0, 96, 54);
    MpvVideoItem* player = addItem(window.get(), shown);
    MpvVideoItem* hidden = addItem(window.get(), hiddenPlace);
    hidden->setVisible(false);
    MediaEngine engine(NoSound);
    setEngine(player, &engine);
    setEngine(hidden, &engine);
    show(window.get());
    engine.open(Media + "/long_60s.mp4");
    ASSERT_TRUE(waitUntil([&] { return engine.position() > 1 && player->framesDrawn() > 5; }));
    const int hiddenBefore = hidden->framesDrawn();
    const int playerBefore = player->framesDrawn();
    ASSERT_TRUE(waitUntil([&] { return engine.position() > 2.5; }));
    EXPECT_GT(player->framesDrawn(), playerBefore + 5);
    EXPECT_EQ(hidden->framesDrawn(), hiddenBefore);

    hidden->setVisible(true);
    ASSERT_TRUE(waitUntil([&] { return litShare(window->grabWindow(), hiddenPlace) > 0.5; }));
    EXPECT_GT(hidden->framesDrawn(), hiddenBefore);
}

TEST_F(VideoItemDisplayTest, DisposingTheEngineWhileShownFreesItsRenderContextThenItsCore) {
    MpvVideoItem* item = addItem(window.get(), QRectF(0, 0, 400, 400));
    MediaEngine engine(NoSound);
    setEngine(item, &engine);
    show(window.get());
    engine.open(Media + "/long_60s.mp4");
    ASSERT_TRUE(waitUntil([&] { return litShare(window->grabWindow(), QRect(0, 100, 400, 200)) > 0.5; }));

    std::weak_ptr<MpvCore> core = engine.core();
    bool destroyedOnInterfaceThread = false;
    QObject::connect(core.lock().get(), &QObject::destroyed,
                     [&] { destroyedOnInterfaceThread = QThread::currentThread() == qApp->thread(); });
    engine.dispose();
    ASSERT_TRUE(waitUntil([&] { return core.expired(); }, 3000)) << "the core outlived its render context";
    EXPECT_TRUE(destroyedOnInterfaceThread) << "the render thread let go of the core last";
    EXPECT_EQ(litShare(window->grabWindow(), QRect(0, 0, 400, 400)), 0);
}

TEST_F(VideoItemDisplayTest, ClosingTheWindowFirstFreesTheRenderContextBeforeTheCore) {
    auto other = newWindow(QSize(320, 180));
    MpvVideoItem* item = addItem(other.get(), QRectF(0, 0, 320, 180));
    MediaEngine engine(NoSound);
    setEngine(item, &engine);
    show(other.get());
    engine.open(Media + "/long_60s.mp4");
    ASSERT_TRUE(waitUntil([&] { return litShare(other->grabWindow(), QRect(0, 0, 320, 180)) > 0.5; }));

    std::weak_ptr<MpvCore> core = engine.core();
    other.reset();
    ASSERT_TRUE(waitUntil(
        [&] {
            const std::shared_ptr<MpvCore> alive = core.lock();
            return alive && !alive->hasRenderContext();
        },
        3000));
    engine.dispose();
    EXPECT_TRUE(core.expired());
}

} // namespace
