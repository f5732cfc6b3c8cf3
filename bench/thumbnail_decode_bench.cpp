// Cards' thumbnails read at card size: the plain image loader's path (a scaled read
// at the reader's default quality, which decodes the whole JPEG first) against
// ThumbnailImageProvider (the decoder's own downscaling, then a smooth scale).
// The JPEGs are 1280×720 at quality 100, as the thumbnail service writes them.
// Rounds interleaved, alternating which goes first; CPU time of this thread.
//   thumbnail_decode_bench [THUMBNAILS] [ROUNDS] [WIDTH]
#include "app/thumbnail_image_provider.h"
#include "bench_support.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>
#include <ctime>

namespace {

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// A frame with a picture's detail, so that the encoder keeps a realistic amount of
// data at quality 100 (each file a little different).
QImage frame(int seed) {
    QImage image(1280, 720, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 1280, 720);
    gradient.setColorAt(0, QColor::fromHsv(seed * 37 % 360, 200, 120));
    gradient.setColorAt(1, QColor::fromHsv(seed * 91 % 360, 120, 230));
    painter.fillRect(image.rect(), gradient);
    for (int i = 0; i < 400; ++i) {
        const int x = (i * 7919 + seed * 104729) % 1280;
        const int y = (i * 6271 + seed * 7) % 720;
        painter.fillRect(x, y, 5 + i % 40, 3 + i % 25, QColor::fromHsv(i * 13 % 360, 180, 200));
    }
    return image;
}

double plainLoader(const QStringList& files, int width) {
    const double start = threadSeconds();
    for (const QString& file : files) {
        QImageReader reader(file);
        const QSize size = reader.size();
        reader.setScaledSize({width, size.height() * width / size.width()});
        if (reader.read().isNull())
            std::abort();
    }
    return threadSeconds() - start;
}

double provider(const QStringList& files, int width) {
    const double start = threadSeconds();
    for (const QString& file : files)
        if (ThumbnailImageProvider::read(file, {width, 0}).isNull())
            std::abort();
    return threadSeconds() - start;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const int count = argc > 1 ? atoi(argv[1]) : 30;
    const int rounds = argc > 2 ? atoi(argv[2]) : 9;
    const int width = argc > 3 ? atoi(argv[3]) : 320;
    QTemporaryDir dir;
    QStringList files;
    for (int i = 0; i < count; ++i) {
        files.append(dir.filePath(QStringLiteral("%1.jpg").arg(i)));
        if (!frame(i).save(files.last(), "JPG", 100))
            return 1;
    }
    plainLoader(files, width); // warms the file cache and the plugin
    std::vector<double> before;
    std::vector<double> after;
    for (int round = 0; round < rounds; ++round) {
        if (round % 2) {
            before.push_back(plainLoader(files, width));
            after.push_back(provider(files, width));
        } else {
            after.push_back(provider(files, width));
            before.push_back(plainLoader(files, width));
        }
    }
    const auto range = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return std::pair(v.front() * 1000, v.back() * 1000);
    };
    const auto [b0, b1] = range(before);
    const auto [a0, a1] = range(after);
    printf("%d thumbnails 1280x720 q100 read at width %d, %d rounds, CPU ms median [range]\n", count, width,
           rounds);
    printf("plain loader  %7.1f [%.1f-%.1f]\n", median(before) * 1000, b0, b1);
    printf("provider      %7.1f [%.1f-%.1f]\n", median(after) * 1000, a0, a1);
    printf("ratio         %7.2f\n", median(before) / median(after));
    return 0;
}
