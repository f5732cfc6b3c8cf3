// The header bar drawn in a real window, probed by its pixels: keyboard use of the
// section tabs and the logo, the Refresh button's highlight and the logo's gradient.
// Runs on both scene graphs.
#include "app/video_player_app.h"
#include "app/video_player_app_state.h"
#include "support/test_app_services.h"
#include "support/window_probes.h"

#include <QFont>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(CorvanelPlugin)

namespace {

// The smallest rectangle holding every pixel that differs between a and b.
QRect changedArea(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    QRect area;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col)
            if (x.pixel(col, row) != y.pixel(col, row))
                area |= QRect(col, row, 1, 1);
    return area;
}

class HeaderBarDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY"));
        QQuickStyle::setStyle("Material");
        QGuiApplication::setFont(QFont("Inter"));
        _app = std::make_unique<VideoPlayerApp>(QStringList{});
        _window = _app->run(_engine, _services.services());
        ASSERT_TRUE(_window);
        _window->show();
        _window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(_window));
        QTest::qWait(400); // the first screen settles
    }

    QQuickItem* item(const QString& name) { return findItem(_window->contentItem(), name); }

    // The area of a named item in window pixels.
    QRect areaOf(const QString& name) {
        QQuickItem* found = item(name);
        if (!found)
            return {};
        const qreal ratio = _window->effectiveDevicePixelRatio();
        const QRectF scene = found->mapRectToScene(QRectF(0, 0, found->width(), found->height()));
        return QRectF(scene.topLeft() * ratio, scene.size() * ratio).toAlignedRect();
    }

    // Presses Tab until the item named `name` has the keyboard focus.
    bool tabTo(const QString& name) {
        for (int presses = 0; presses < 20; ++presses) {
            QQuickItem* target = item(name);
            if (target && target->hasActiveFocus())
                return true;
            QTest::keyClick(_window, Qt::Key_Tab);
        }
        return false;
    }

    QImage shot() {
        QTest::qWait(300); // colour transitions end
        return _window->grabWindow();
    }

    TestAppServices _services;
    std::unique_ptr<VideoPlayerApp> _app; // outlives the views bound to it
    QQmlApplicationEngine _engine;
    QQuickWindow* _window = nullptr;
};

} // namespace

TEST_F(HeaderBarDisplay, KeyboardReachesAndActivatesTabsAndLogo) {
    const struct {
        const char* item;
        Qt::Key key;
        int section;
    } steps[] = {{"tab_2", Qt::Key_Return, 2},
                 {"tab_3", Qt::Key_Space, 3},
                 {"tab_5", Qt::Key_Enter, 5},
                 {"logo", Qt::Key_Space, 0}};
    for (const auto& step : steps) {
        ASSERT_TRUE(tabTo(step.item)) << step.item << " is not reachable with Tab";
        QQuickItem* ring = findItem(item(step.item), "focusRing");
        ASSERT_TRUE(ring);
        EXPECT_TRUE(ring->isVisible()) << step.item << " shows no focus ring";
        QTest::keyClick(_window, step.key);
        EXPECT_EQ(_app->state()->navigation()->section(), step.section) << step.item;
    }
}

TEST_F(HeaderBarDisplay, FocusRingLeavesWithTheFocus) {
    ASSERT_TRUE(tabTo("tab_1"));
    QTest::keyClick(_window, Qt::Key_Tab);
    EXPECT_FALSE(findItem(item("tab_1"), "focusRing")->isVisible());
    EXPECT_TRUE(findItem(item("tab_2"), "focusRing")->isVisible());
}

// The highlight of a hovered or focused Refresh button lies around the button; the
// rest of the window, its top-left corner above all, stays as it was.
TEST_F(HeaderBarDisplay, RefreshHighlightSitsAroundTheButton) {
    const QRect button = areaOf("refreshButton");
    ASSERT_FALSE(button.isEmpty());
    const QRect around = button.adjusted(-4, -4, 4, 4);
    const QImage rest = shot();

    ASSERT_TRUE(tabTo("refreshButton"));
    const QRect focusChange = changedArea(rest, shot());
    EXPECT_FALSE(focusChange.isEmpty()) << "a focused Refresh button looks unfocused";
    EXPECT_TRUE(around.contains(focusChange))
        << "focus highlight drawn at " << focusChange.x() << "," << focusChange.y() << " "
        << focusChange.width() << "x" << focusChange.height();

    // Hovering: the tooltip comes later and elsewhere, so only the button and the
    // corner are compared.
    QTest::keyClick(_window, Qt::Key_Tab); // the focus leaves the button
    const QImage unfocused = shot();
    QTest::mouseMove(_window, button.center() / _window->effectiveDevicePixelRatio());
    QTest::qWait(50);
    const QImage hovered = _window->grabWindow();
    EXPECT_FALSE(changedArea(unfocused.copy(around), hovered.copy(around)).isEmpty())
        << "a hovered Refresh button looks the same";
    const QRect corner(0, 0, 120, 120);
    EXPECT_TRUE(changedArea(unfocused.copy(corner), hovered.copy(corner)).isEmpty())
        << "hovering Refresh changed the window's corner";
}

// The logo runs from the accent colour on its left to the lighter end colour on its
// right.
TEST_F(HeaderBarDisplay, LogoIsDrawnInTheAccentGradient) {
    const QRect logo = areaOf("logo");
    ASSERT_FALSE(logo.isEmpty());
    const QImage image = shot().convertToFormat(QImage::Format_RGB32);
    // The least red of the clearly blue pixels in a fifth of the logo: the colour
    // inside the strokes, where no edge blends with the background.
    auto leastRed = [&](int from) {
        int least = 256;
        for (int y = logo.top(); y <= logo.bottom(); ++y)
            for (int x = from; x < from + logo.width() / 5; ++x) {
                const QRgb c = image.pixel(x, y);
                if (qBlue(c) > 180 && qBlue(c) - qRed(c) > 140)
                    least = std::min(least, qRed(c));
            }
        return least;
    };
    const int left = leastRed(logo.left());
    const int right = leastRed(logo.right() - logo.width() / 5);
    ASSERT_LT(left, 256) << "no accent-coloured pixels on the left of the logo";
    ASSERT_LT(right, 256) << "no accent-coloured pixels on the right of the logo";
    EXPECT_LE(left, 0x1E + 16);
    EXPECT_GE(right, left + 25) << "the logo has no gradient";
}
