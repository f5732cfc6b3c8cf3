// Thumbnails read at the size they are shown, from real JPEG files as the thumbnail
// service writes them (full video size, quality 100): directly, and through a QML
// Image on the offscreen platform.
#include "app/thumbnail_image_provider.h"
#include "screens/screen_shared.h"
#include "support/ui_audit.h"
#include "support/wait_until.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

Q_IMPORT_QML_PLUGIN(CorvanelPlugin)

namespace {

// A 1280×720 frame of small random blocks over a gradient: scaling it without
// smoothing samples single blocks, far from a smooth scale's averages.
QImage frame() {
    QImage image(1280, 720, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 1280, 720);
    gradient.setColorAt(0, Qt::darkBlue);
    gradient.setColorAt(1, Qt::yellow);
    painter.fillRect(image.rect(), gradient);
    quint32 seed = 1;
    const auto next = [&seed](int below) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % quint32(below));
    };
    for (int i = 0; i < 60'000; ++i)
        painter.fillRect(next(1280), next(720), 1 + next(4), 1 + next(4),
                         QColor::fromRgb(next(256), next(256), next(256)));
    return image;
}

// The mean difference per colour channel, 0–255.
double meanDifference(const QImage& a, const QImage& b) {
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    double total = 0;
    for (int y = 0; y < left.height(); ++y)
        for (int x = 0; x < left.width(); ++x) {
            const QRgb p = left.pixel(x, y);
            const QRgb q = right.pixel(x, y);
            total +=
                std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return total / (3.0 * left.width() * left.height());
}

class ThumbnailImageProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(frame().save(jpeg, "JPG", 100));
        ASSERT_TRUE(QImage(jpeg).size() == QSize(1280, 720));
    }
    QString write(const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    QTemporaryDir dir;
    // Characters a location would otherwise read as escapes, query or fragment.
    const QString jpeg = dir.filePath("a #1 100%25?.jpg");
};

} // namespace

TEST_F(ThumbnailImageProviderTest, ReadsAtTheAskedSizeAsSmoothAsAFullDecode) {
    const QImage full(jpeg);
    const struct {
        QSize asked;
        QSize made;
    } cases[] = {
        {{320, 0}, {320, 180}},   // a card: width only, the height keeps the aspect
        {{0, 90}, {160, 90}},     // height only
        {{333, 0}, {333, 187}},   // not one of the decoder's own scales
        {{400, 400}, {400, 225}}, // both: fits within
        {{2000, 0}, {1280, 720}}, // never larger than the file
        {{}, {1280, 720}},        // no size asked
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.asked.width() << "x" << c.asked.height());
        const QImage image = ThumbnailImageProvider::read(jpeg, c.asked);
        ASSERT_EQ(image.size(), c.made);
        const QImage reference = full.scaled(c.made, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_LT(meanDifference(image, reference), 6.0);
    }
    const QImage fast = full.scaled({320, 180}, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    EXPECT_GT(meanDifference(fast, full.scaled({320, 180}, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)),
              8.0)
        << "the frame does not tell a fast scale from a smooth one";

    QSize size;
    ThumbnailImageProvider provider;
    // The id as the engine hands it over: the location after the host, escapes kept.
    const QString id =
        ThumbnailImageProvider::sourceFor(jpeg).toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).mid(1);
    EXPECT_EQ(provider.requestImage(id, &size, {320, 0}).size(), QSize(320, 180));
    EXPECT_EQ(size, QSize(320, 180));
}

TEST_F(ThumbnailImageProviderTest, AMissingOrBrokenFileGivesNoImage) {
    QByteArray truncatedHeader;
    {
        QFile file(jpeg);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        truncatedHeader = file.read(100);
    }
    const QString paths[] = {dir.filePath("gone.jpg"), write("empty.jpg", {}),
                             write("garbage.jpg", "not an image at all"),
                             write("header.jpg", truncatedHeader), dir.path()};
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(ThumbnailImageProvider::read(path, {320, 0}).isNull());
    }
}

TEST_F(ThumbnailImageProviderTest, TheThumbnailComponentShowsTheFileOrTheFallbackIcon) {
    QQmlEngine engine;
    engine.addImportPath("qrc:/qt/qml");
    ThumbnailImageProvider::installOn(engine);
    ThumbnailImageProvider::installOn(engine); // a second install keeps the first
    QmlWarningCollector warnings(&engine);
    const auto show = [&](const QString& location) {
        QQmlComponent component(&engine);
        component.setData("import Corvanel\nThumbnailImage { width: 320; height: 180 }", QUrl());
        std::unique_ptr<QObject> made(component.createWithInitialProperties({{"location", location}}));
        EXPECT_TRUE(made) << component.errorString().toStdString();
        return std::unique_ptr<QQuickItem>(qobject_cast<QQuickItem*>(made.release()));
    };
    const auto image = [](QQuickItem* item) { return item->childItems().at(0); };
    const auto icon = [](QQuickItem* item) { return item->childItems().at(1); };

    const auto shown = show(jpeg);
    ASSERT_TRUE(waitUntil([&] { return image(shown.get())->property("status").toInt() == 1; }))
        << "status " << image(shown.get())->property("status").toInt(); // Image.Ready
    EXPECT_EQ(image(shown.get())->implicitWidth(), 320);
    EXPECT_EQ(image(shown.get())->implicitHeight(), 180);
    EXPECT_FALSE(icon(shown.get())->isVisible());

    const auto broken = show(write("garbage.jpg", "not an image at all"));
    ASSERT_TRUE(waitUntil([&] { return image(broken.get())->property("status").toInt() == 3; }));
    EXPECT_TRUE(icon(broken.get())->isVisible());
    // The engine reports every failed image, as it does for a plain file location;
    // nothing else may warn.
    const QStringList said = warnings.take();
    ASSERT_EQ(said.size(), 1) << said.join('\n').toStdString();
    EXPECT_TRUE(said[0].contains("garbage.jpg")) << said[0].toStdString();
}
