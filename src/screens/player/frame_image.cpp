/*
 * Draws an image centred and scaled over a black fill, and repaints when setImage() gets one with
 * a different cache key.
 */
#include "screens/player/frame_image.h"

#include <QPainter>

FrameImage::FrameImage(QQuickItem* parent)
    : QQuickPaintedItem(parent) {
    // Opaque painting requires paint() to cover the whole item, which its black fill does.
    setOpaquePainting(true);
}

void FrameImage::setImage(const QImage& image) {
    if (image.cacheKey() == _image.cacheKey())
        return;
    _image = image;
    emit imageChanged();
    update();
}

void FrameImage::paint(QPainter* painter) {
    painter->fillRect(boundingRect(), Qt::black);
    if (_image.isNull())
        return;
    QRectF target(QPointF(), _image.size().scaled(size().toSize(), Qt::KeepAspectRatio));
    target.moveCenter(boundingRect().center());
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, _image);
}
