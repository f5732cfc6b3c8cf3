// The section tabs' content: labels in section order and icons that the loaded icon
// font draws, outlined (less ink) for an unselected tab and filled when selected.
#include "screens/screen_widgets.h"

#include <QAbstractItemModelTester>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Share of the pixels a glyph covers in a square of its size.
double ink(const QString& glyph, const QFont& font) {
    QImage image(64, 64, QImage::Format_Grayscale8);
    image.fill(0);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(image.rect(), Qt::AlignCenter, glyph);
    }
    qint64 sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += qGray(image.pixel(x, y));
    return double(sum) / (255.0 * image.width() * image.height());
}

TEST(ScreenWidgets, TabsShowOutlinedIconsUnselectedAndFilledSelected) {
    const QString family = ScreenWidgets::navIconFontFamily();
    ASSERT_FALSE(family.isEmpty()) << "the tab icon font did not load";
    QFont font(family);
    font.setPixelSize(48);
    const QFontMetricsF metrics(font);

    const struct {
        const char* label;
        bool outlined; // the unselected icon is an outline of the selected one
    } expected[] = {{"Home", true},       {"Favorites", true}, {"History", false}, {"Watch Later", true},
                    {"Playlists", false}, {"Settings", true},  {"Player", true}};
    ScreenWidgets widgets;
    const SectionTabModel& tabs = *widgets.navItems();
    QAbstractItemModelTester tester(widgets.navItems(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(tabs.rowCount(), 7);
    for (int i = 0; i < 7; ++i) {
        const QModelIndex tab = tabs.index(i);
        const QString icon = tabs.data(tab, SectionTabModel::IconRole).toString(),
                      active = tabs.data(tab, SectionTabModel::ActiveIconRole).toString();
        EXPECT_EQ(tabs.data(tab, SectionTabModel::LabelRole).toString(), expected[i].label);
        for (const QString& glyph : {icon, active})
            EXPECT_TRUE(metrics.inFontUcs4(glyph.toUcs4().value(0))) << expected[i].label;
        if (expected[i].outlined)
            EXPECT_LT(ink(icon, font), 0.8 * ink(active, font)) << expected[i].label;
        else
            EXPECT_EQ(icon, active) << expected[i].label;
    }
}

} // namespace
