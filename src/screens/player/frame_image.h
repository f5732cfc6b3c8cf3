#pragma once

#include <QImage>
#include <QQmlEngine>
#include <QQuickPaintedItem>

// A picture held in memory, fitted into the item on black, keeping its shape.
class FrameImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)

public:
    explicit FrameImage(QQuickItem* parent = nullptr);

    QImage image() const { return _image; }
    void setImage(const QImage& image);

    void paint(QPainter* painter) override;

signals:
    void imageChanged();

private:
    QImage _image;
};
