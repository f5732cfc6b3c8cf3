/*
 * Draws one line of text with a gradient as its pen. Each setter ignores an unchanged value,
 * otherwise stores it, schedules a repaint and emits its signal. Text and font also go through
 * updateImplicitSize, since they alone decide how much room the text needs.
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
    if (text == _text)
        return;
    _text = text;
    updateImplicitSize();
    update();
    emit textChanged();
}

void GradientText::setFont(const QFont& font) {
    if (font == _font)
        return;
    _font = font;
    updateImplicitSize();
    update();
    emit fontChanged();
}

void GradientText::setStartColor(const QColor& color) {
    if (color == _startColor)
        return;
    _startColor = color;
    update();
    emit startColorChanged();
}

void GradientText::setEndColor(const QColor& color) {
    if (color == _endColor)
        return;
    _endColor = color;
    update();
    emit endColorChanged();
}

void GradientText::setGradientOffset(qreal offset) {
    if (qFuzzyCompare(offset, _gradientOffset))
        return;
    _gradientOffset = offset;
    update();
    emit gradientOffsetChanged();
}

void GradientText::setGradientLength(qreal length) {
    if (qFuzzyCompare(length, _gradientLength))
        return;
    _gradientLength = length;
    update();
    emit gradientLengthChanged();
}

void GradientText::updateImplicitSize() {
    const QFontMetricsF metrics(_font);
    // Rounded up to whole pixels, so a text 40.2 wide asks for 41 and its last glyph is not cut
    // off.
    setImplicitSize(std::ceil(metrics.horizontalAdvance(_text)), std::ceil(metrics.height()));
}

void GradientText::paint(QPainter* painter) {
    const qreal length = _gradientLength > 0 ? _gradientLength : width();
    // Shifting the gradient left by the offset lines the pieces up: with offset 30 and length 100
    // it runs from x = -30 to 70, so this piece starts 30% in.
    QLinearGradient gradient(-_gradientOffset, 0, length - _gradientOffset, 0);
    gradient.setColorAt(0, _startColor);
    gradient.setColorAt(1, _endColor);
    painter->setFont(_font);
    painter->setPen(QPen(QBrush(gradient), 0));
    painter->drawText(boundingRect(), Qt::AlignLeft | Qt::AlignVCenter, _text);
}
