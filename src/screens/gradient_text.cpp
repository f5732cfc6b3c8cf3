/*
 * Paints one line of text with a horizontal gradient as its pen. Each setter ignores an unchanged
 * value, otherwise stores it, asks for a repaint and then signals. Text and font also refresh the
 * implicit size, since only they change the measured extent.
 */
#include "screens/gradient_text.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <cmath>

GradientText::GradientText(QQuickItem* parent)
    : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    updateImplicitSize();
}

void GradientText::setText(const QString& text) {
    if (text == m_text)
        return;
    m_text = text;
    updateImplicitSize();
    update();
    emit textChanged();
}

void GradientText::setFont(const QFont& font) {
    if (font == m_font)
        return;
    m_font = font;
    updateImplicitSize();
    update();
    emit fontChanged();
}

void GradientText::setStartColor(const QColor& color) {
    if (color == m_startColor)
        return;
    m_startColor = color;
    update();
    emit startColorChanged();
}

void GradientText::setEndColor(const QColor& color) {
    if (color == m_endColor)
        return;
    m_endColor = color;
    update();
    emit endColorChanged();
}

void GradientText::setGradientOffset(qreal offset) {
    // The comparison is relative, so against 0 only an exact 0 counts as equal and even a tiny
    // offset repaints.
    if (qFuzzyCompare(offset, m_gradientOffset))
        return;
    m_gradientOffset = offset;
    update();
    emit gradientOffsetChanged();
}

void GradientText::setGradientLength(qreal length) {
    if (qFuzzyCompare(length, m_gradientLength))
        return;
    m_gradientLength = length;
    update();
    emit gradientLengthChanged();
}

void GradientText::updateImplicitSize() {
    const QFontMetricsF metrics(m_font);
    // Rounded up so that a fractional extent still fits: an advance of 40.2 asks for 41.
    setImplicitSize(std::ceil(metrics.horizontalAdvance(m_text)), std::ceil(metrics.height()));
}

void GradientText::paint(QPainter* painter) {
    const qreal length = m_gradientLength > 0 ? m_gradientLength : width();
    // Shifts the shared gradient into this item's coordinates: offset 30 and length 100 run from x
    // = -30 to 70, so x = 0 gets the colour 30% along.
    QLinearGradient gradient(-m_gradientOffset, 0, length - m_gradientOffset, 0);
    gradient.setColorAt(0, m_startColor);
    gradient.setColorAt(1, m_endColor);
    painter->setFont(m_font);
    painter->setPen(QPen(QBrush(gradient), 0));
    painter->drawText(boundingRect(), Qt::AlignLeft | Qt::AlignVCenter, m_text);
}
