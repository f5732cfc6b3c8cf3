// Cards' thumbnails read at card size, three ways: a full decode then a smooth
// scale; the image loader's own path (a scaled read at the reader's default
// quality); and a read at low reader quality to the decoder's nearest own scale
// (1/2, 1/4, 1/8) followed by a smooth scale.
// The JPEGs are 1280×720 at quality 100, as the thumbnail service writes them.
// Rounds interleaved, alternating which goes first; CPU time of this thread.
//   thumbnail_decode_bench [THUMBNAILS] [ROUNDS] [WIDTH]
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

double fullDecode(const QStringList& files, int width) {
    const double start = threadSeconds();
    for (const QString& file : files) {
        const QImage image(file);
        if (image.scaledToWidth(width, Qt::SmoothTransformation).isNull())
            std::abort();
    }
    return threadSeconds() - start;
}

double decoderScale(const QStringList& files, int width) {
    const double start = threadSeconds();
    for (const QString& file : files) {
        QImageReader reader(file);
        const QSize size = reader.size();
        int denominator = 8;
        while (denominator > 1 && (size.width() + denominator - 1) / denominator < width)
            denominator /= 2;
        reader.setQuality(49);
        reader.setScaledSize({(size.width() + denominator - 1) / denominator,
                              (size.height() + denominator - 1) / denominator});
        const QImage image = reader.read();
        if (image.scaledToWidth(width, Qt::SmoothTransformation).isNull())
            std::abort();
    }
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
    using Way = double (*)(const QStringList&, int);
    const Way ways[] = {fullDecode, plainLoader, decoderScale};
    const char* names[] = {"full decode + smooth", "image loader", "decoder scale + smooth"};
    std::vector<double> times[3];
    for (int round = 0; round < rounds; ++round)
        for (int k = 0; k < 3; ++k) {
            const int way = (round + k) % 3;
            times[way].push_back(ways[way](files, width));
        }
    printf("%d thumbnails 1280x720 q100 read at width %d, %d rounds, CPU ms median [range]\n", count, width,
           rounds);
    for (int way = 0; way < 3; ++way) {
        std::sort(times[way].begin(), times[way].end());
        printf("%-24s %7.1f [%.1f-%.1f]\n", names[way], median(times[way]) * 1000, times[way].front() * 1000,
               times[way].back() * 1000);
    }
    return 0;
}
