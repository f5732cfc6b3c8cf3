#pragma once

#include <QQuickImageProvider>
#include <QUrl>

class QQmlEngine;

// Local thumbnail files for QML, read at the size they are shown. Thumbnails are
// stored as full-size JPEGs; the plain image loader decodes them whole before
// scaling. This one lets the decoder scale down in its transform (by 1/2, 1/4 or
// 1/8, never below the asked size), then scales the rest of the way smoothly.
// Runs on the engine's image-loading threads.
class ThumbnailImageProvider : public QQuickImageProvider {
public:
    static constexpr QLatin1StringView kProviderId{"thumbnail"};

    ThumbnailImageProvider();

    // Adds the provider to engine once.
    static void installOn(QQmlEngine& engine);
    // The image location of the local file path, for this provider.
    static QUrl sourceFor(const QString& path);

    // id: the path as it comes from a location made by sourceFor. A null image when
    // the file is missing or cannot be decoded.
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    // The image at path scaled to requestedSize (width or height alone keeps the
    // aspect; both fit within; never larger than the file's own size).
    static QImage read(const QString& path, const QSize& requestedSize);
};
