#pragma once

#include "models/library_scan.h"

#include <QStringList>

// The file names on one page of a local library listing, in order.
inline QStringList namesOnPage(const PagedResult& page) {
    QStringList result;
    for (const LocalVideoEntry& e : page.items)
        result.append(e.name);
    return result;
}
