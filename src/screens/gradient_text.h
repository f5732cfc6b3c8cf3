#pragma once

#include <QColor>
#include <QFont>
#include <QQmlEngine>
#include <QQuickPaintedItem>

// One line of text filled with a left-to-right gradient. Painted into a texture,
// so it looks the same on every scene graph, including the software one, which
// draws no shader effects. Several pieces side by side share one gradient when
// each gives its offset into it and the common length.
class GradientText : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(QColor startColor READ startColor WRITE setStartColor NOTIFY startColorChanged)
    Q_PROPERTY(QColor endColor READ endColor WRITE setEndColor NOTIFY endColorChanged)
    // Where this piece begins within the shared gradient, in pixels.
    Q_PROPERTY(qreal gradientOffset READ gradientOffset WRITE setGradientOffset NOTIFY gradientOffsetChanged)
    // The shared gradient's length; 0 spans this piece alone.
    Q_PROPERTY(qreal gradientLength READ gradientLength WRITE setGradientLength NOTIFY gradientLengthChanged)

public:
    explicit GradientText(QQuickItem* parent = nullptr);

    QString text() const { return _text; }
    void setText(const QString& text);
    QFont font() const { return _font; }
    void setFont(const QFont& font);
    QColor startColor() const { return _startColor; }
    void setStartColor(const QColor& color);
    QColor endColor() const { return _endColor; }
    void setEndColor(const QColor& color);
    qreal gradientOffset() const { return _gradientOffset; }
    void setGradientOffset(qreal offset);
    qreal gradientLength() const { return _gradientLength; }
    void setGradientLength(qreal length);

    void paint(QPainter* painter) override;

signals:
    void textChanged();
    void fontChanged();
    void startColorChanged();
    void endColorChanged();
    void gradientOffsetChanged();
    void gradientLengthChanged();

private:
    void updateImplicitSize();

    QString _text;
    QFont _font;
    QColor _startColor;
    QColor _endColor;
    qreal _gradientOffset = 0;
    qreal _gradientLength = 0;
};
