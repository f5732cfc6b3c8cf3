// When the program opens its media library, in its own window on a real X display:
// not at a start that plays nothing, and at the first sign of a playback, before
// anything is played (here the link box taking focus). Seen from outside, in the
// process's mappings.
#include "app/video_player_app.h"
#include "support/test_app_services.h"
#include "support/wait_until.h"
#include "support/window_probes.h"

#include <QFile>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(CorvanelPlugin)

namespace {

bool mediaLibraryMapped() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/libmpv.so");
}

void click(QQuickWindow* window, const QString& name) {
    QQuickItem* target = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (target = findItem(window->contentItem(), name)) != nullptr; }))
        << name.toStdString();
    const QPoint centre = target->mapToScene({target->width() / 2, target->height() / 2}).toPoint();
    QTest::mouseMove(window, centre);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre);
}

} // namespace

TEST(PlayerWarmUpDisplay, TheMediaLibraryOpensAtTheFirstSignOfAPlaybackNotAtStart) {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY"));
    ASSERT_FALSE(mediaLibraryMapped());
    TestAppServices services;
    VideoPlayerApp app({});
    QQmlApplicationEngine engine;
    QQuickWindow* window = app.run(engine, services.services());
    ASSERT_TRUE(window);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ASSERT_TRUE(waitUntil([&] { return findItem(window->contentItem(), "localLibraryPanel"); }));

    // The start, its scan and a click elsewhere open nothing.
    QTest::qWait(1500);
    click(window, "sectionTab1");
    QTest::qWait(500);
    EXPECT_FALSE(mediaLibraryMapped());

    click(window, "urlField");
    EXPECT_TRUE(waitUntil([] { return mediaLibraryMapped(); }, 10000));
}
