#include "app/thumbnail_image_provider.h"

#include <QImageReader>
#include <QQmlEngine>

namespace {

// Below this reader quality the JPEG decoder scales in its transform.
constexpr int kDecoderScalingQuality = 49;

// The size to show: requested bounds the picture, keeping its aspect; a side not
// asked for is bounded by the picture's own.
QSize targetSize(const QSize& original, const QSize& requested) {
    QSize bound(requested.width() > 0 ? requested.width() : original.width(),
                requested.height() > 0 ? requested.height() : original.height());
    const QSize scaled = original.scaled(bound.boundedTo(original), Qt::KeepAspectRatio);
    return scaled.expandedTo({1, 1});
}

// The smallest of the decoder's own scales (1/8, 1/4, 1/2, 1) still at least target.
QSize decoderSize(const QSize& original, const QSize& target) {
    for (const int denominator : {8, 4, 2}) {
        const QSize size((original.width() + denominator - 1) / denominator,
                         (original.height() + denominator - 1) / denominator);
        if (size.width() >= target.width() && size.height() >= target.height())
            return size;
    }
    return original;
}

} // namespace

ThumbnailImageProvider::ThumbnailImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image, QQmlImageProviderBase::ForceAsynchronousImageLoading) {}

void ThumbnailImageProvider::installOn(QQmlEngine& engine) {
    if (!engine.imageProvider(kProviderId))
        engine.addImageProvider(kProviderId, new ThumbnailImageProvider);
}

QUrl ThumbnailImageProvider::sourceFor(const QString& path) {
    QUrl url;
    url.setScheme(QStringLiteral("image"));
    url.setHost(kProviderId);
    // Decoded mode: a "%" in a file name is a character, not an escape.
    url.setPath(path.startsWith(u'/') ? path : u'/' + path, QUrl::DecodedMode);
    return url;
}

QImage ThumbnailImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    // The engine hands over the location's path after the host, without its first
    // "/", with reserved characters still escaped.
    const QImage image = read(u'/' + QUrl::fromPercentEncoding(id.toUtf8()), requestedSize);
    if (size)
        *size = image.size();
    return image;
}

QImage ThumbnailImageProvider::read(const QString& path, const QSize& requestedSize) {
    QImageReader reader(path);
    const QSize original = reader.size();
    if (!original.isValid())
        return {};
    const QSize target = targetSize(original, requestedSize);
    // At full size the decoder has nothing to save, and its low quality setting
    // would also pick a coarser transform and colour upsampling.
    const QSize decoded = decoderSize(original, target);
    if (reader.format() == "jpeg" && decoded != original) {
        reader.setQuality(kDecoderScalingQuality);
        reader.setScaledSize(decoded);
    } else {
        reader.setScaledSize(target);
    }
    const QImage image = reader.read();
    if (image.isNull() || image.size() == target)
        return image;
    return image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
