#include "app/start_sequence.h"
#include "database/database_service.h"
#include "support/wait_until.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlExtensionPlugin>
#include <QQuickStyle>
#include <QQuickWindow>
#include <gtest/gtest.h>
#include <optional>

Q_IMPORT_QML_PLUGIN(CorvanelPlugin)

namespace {

QCoro::Task<> runInto(StartSequence& sequence, std::optional<bool>& started) {
    started = co_await sequence.run();
}

QQuickWindow* visibleWindow() {
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (auto* quick = qobject_cast<QQuickWindow*>(window); quick && quick->isVisible())
            return quick;
    return nullptr;
}

// Started from a menu, the program has no terminal to print to: a library it cannot
// open is reported in a window, with where it is, and nothing there is touched.
TEST(StartFailure, ALibraryThatCannotBeOpenedIsShownInAWindowWithItsPath) {
    QQuickStyle::setStyle(QStringLiteral("Material"));
    const QString path = DatabaseService::resolveDatabasePath();
    ASSERT_TRUE(QDir().mkpath(path)); // a folder where the file should be
    StartSequence sequence({});
    std::optional<bool> started;
    auto running = runInto(sequence, started);
    ASSERT_TRUE(waitUntil([] { return visibleWindow() != nullptr; }));
    QQuickWindow* window = visibleWindow();
    EXPECT_EQ(window->title(), StartSequence::startFailureHeading());
    EXPECT_EQ(window->property("path").toString(), path);
    EXPECT_EQ(window->property("reason").toString(), "It is not a regular file.");
    EXPECT_FALSE(started.has_value()) << "the program waits until the message is read";

    window->close();
    ASSERT_TRUE(waitUntil([&] { return started.has_value(); }));
    EXPECT_FALSE(*started);
    EXPECT_TRUE(QFileInfo(path).isDir());
}

} // namespace
