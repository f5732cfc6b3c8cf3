/*
 * Paints the current frame of a preview and repaints whenever that preview reports another one.
 */
#include "screens/player/seek_preview_image.h"

#include "screens/player/seek_preview.h"

#include <QPainter>

SeekPreviewImage::SeekPreviewImage(QQuickItem* parent)
    : QQuickPaintedItem(parent) {
    // Opaque painting promises that every pixel is covered, which the black fill in paint()
    // provides.
    setOpaquePainting(true);
}

void SeekPreviewImage::setPreview(SeekPreview* preview) {
    if (preview == _preview)
        return;
    // Otherwise the former preview would go on triggering repaints.
    disconnect(_frames);
    _preview = preview;
    if (preview)
        _frames = connect(preview, &SeekPreview::frameChanged, this, [this] { update(); });
    emit previewChanged();
    update();
}

void SeekPreviewImage::paint(QPainter* painter) {
    painter->fillRect(boundingRect(), Qt::black);
    const QImage frame = _preview ? _preview->frame() : QImage();
    if (frame.isNull())
        return;
    // A 1920x1080 frame in a 160x120 item becomes 160x90, with 15 black pixels above and below.
    QRectF target(QPointF(), frame.size().scaled(size().toSize(), Qt::KeepAspectRatio));
    target.moveCenter(boundingRect().center());
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, frame);
}
