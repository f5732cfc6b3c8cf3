/*
 * Keeps the floating view's stored offset and derives its corner from it on each read. Both
 * setters therefore compare position() before and after to decide whether to signal a move.
 */
#include "app/floating_pip_placement.h"

#include <algorithm>

namespace {
QPointF largest(const QSizeF& area) {
    using K = FloatingPipPlacement;
    // In a 1280 by 720 area this gives 936 by 516. The outer max keeps the upper bound from
    // falling below kMargin in a small area, as std::clamp requires.
    return {std::max(K::kMargin, area.width() - K::kViewSize.width() - K::kMargin),
            std::max(K::kMargin, area.height() - K::kViewSize.height() - K::kMargin)};
}
} // namespace

FloatingPipPlacement::FloatingPipPlacement(std::optional<QPointF> offset, QObject* parent)
    : QObject(parent)
    , _offset(offset) {}

QPointF FloatingPipPlacement::place(const std::optional<QPointF>& offset, const QSizeF& area) {
    const QPointF max = largest(area);
    if (!offset)
        return max;
    return {std::clamp(offset->x(), kMargin, max.x()), std::clamp(offset->y(), kMargin, max.y())};
}

void FloatingPipPlacement::setArea(const QSizeF& area) {
    if (area == _area)
        return;
    const QPointF before = position();
    _area = area;
    emit areaChanged();
    if (position() != before)
        emit positionChanged();
}

void FloatingPipPlacement::dragBy(qreal dx, qreal dy) {
    // Moves from the clamped position, not the raw offset, so the view follows at once after the
    // window has shrunk.
    _setOffset(place(position() + QPointF(dx, dy), _area));
}

void FloatingPipPlacement::endDrag() {
    if (_offset)
        emit dragEnded(*_offset);
}

void FloatingPipPlacement::_setOffset(QPointF offset) {
    const QPointF before = position();
    _offset = offset;
    if (position() != before)
        emit positionChanged();
}
