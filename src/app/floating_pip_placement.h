#pragma once

#include <QObject>
#include <QPointF>
#include <QQmlEngine>
#include <QSizeF>
#include <optional>

// Where the floating picture-in-picture view sits in the window's content: at the
// stored offset, pulled back to at least 24 logical pixels inside every edge, or
// without an offset in the bottom-right corner. A drag moves it within the same
// bounds and stores the new offset; the end of a drag hands the offset on to be
// saved.
class FloatingPipPlacement : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the application root")
    // The window content the view floats over; set by the view.
    Q_PROPERTY(QSizeF area READ area WRITE setArea NOTIFY areaChanged)
    // The view's top-left corner.
    Q_PROPERTY(QPointF position READ position NOTIFY positionChanged)

public:
    static constexpr QSizeF kViewSize{320, 180};
    static constexpr qreal kMargin = 24;

    explicit FloatingPipPlacement(std::optional<QPointF> offset, QObject* parent = nullptr);

    // The top-left corner for `offset` in `area`.
    static QPointF place(const std::optional<QPointF>& offset, const QSizeF& area);

    QSizeF area() const { return _area; }
    void setArea(const QSizeF& area);
    QPointF position() const { return place(_offset, _area); }
    const std::optional<QPointF>& offset() const { return _offset; }

    // Moves the view by the pointer's movement since the last call.
    Q_INVOKABLE void dragBy(qreal dx, qreal dy);
    Q_INVOKABLE void endDrag();

signals:
    void areaChanged();
    void positionChanged();
    // A drag ended with the view at `offset`.
    void dragEnded(QPointF offset);

private:
    void _setOffset(QPointF offset);

    std::optional<QPointF> _offset;
    QSizeF _area;
};
