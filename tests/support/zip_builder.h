#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// Builds a ZIP archive with the given entries, in order; a name ending in "/" is
// a folder entry and its content is ignored.
QByteArray makeZip(const QList<QPair<QString, QByteArray>>& entries);
