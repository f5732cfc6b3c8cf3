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

    QString text() const { return m_text; }
    void setText(const QString& text);
    QFont font() const { return m_font; }
    void setFont(const QFont& font);
    QColor startColor() const { return m_startColor; }
    void setStartColor(const QColor& color);
    QColor endColor() const { return m_endColor; }
    void setEndColor(const QColor& color);
    qreal gradientOffset() const { return m_gradientOffset; }
    void setGradientOffset(qreal offset);
    qreal gradientLength() const { return m_gradientLength; }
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

    QString m_text;
    QFont m_font;
    QColor m_startColor;
    QColor m_endColor;
    qreal m_gradientOffset = 0;
    qreal m_gradientLength = 0;
};
