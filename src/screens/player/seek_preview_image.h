#pragma once

#include <QPointer>
#include <QQmlEngine>
#include <QQuickPaintedItem>

class SeekPreview;

// The frame a SeekPreview shows, fitted into the item on black, keeping its shape.
class SeekPreviewImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SeekPreview* preview READ preview WRITE setPreview NOTIFY previewChanged)

public:
    explicit SeekPreviewImage(QQuickItem* parent = nullptr);

    SeekPreview* preview() const { return _preview; }
    void setPreview(SeekPreview* preview);

    void paint(QPainter* painter) override;

signals:
    void previewChanged();

private:
    QPointer<SeekPreview> _preview;
    QMetaObject::Connection _frames;
};
