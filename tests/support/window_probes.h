#pragma once

// Reading what a window shows, for the display tests.
#include <QImage>
#include <QQuickItem>
#include <QRect>
#include <QString>

inline bool isBlack(QRgb c) {
    return qRed(c) < 16 && qGreen(c) < 16 && qBlue(c) < 16;
}

// Share of the pixels in `area` that are not black (every fourth pixel each way).
inline double litShare(const QImage& image, const QRect& area) {
    int lit = 0;
    int total = 0;
    for (int y = area.top(); y <= area.bottom(); y += 4) {
        for (int x = area.left(); x <= area.right(); x += 4) {
            ++total;
            lit += isBlack(image.pixel(x, y)) ? 0 : 1;
        }
    }
    return double(lit) / total;
}

// The item named `name` in the tree under `item`, or null.
inline QQuickItem* findItem(QQuickItem* item, const QString& name) {
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findItem(child, name))
            return found;
    return nullptr;
}

// Every item named `name` in the tree under `item`.
inline QList<QQuickItem*> findItems(QQuickItem* item, const QString& name) {
    QList<QQuickItem*> found;
    if (item->objectName() == name)
        found.append(item);
    for (QQuickItem* child : item->childItems())
        found.append(findItems(child, name));
    return found;
}
