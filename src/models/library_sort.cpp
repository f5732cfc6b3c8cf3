/*
 * Turns a grid order into its settings text and back. There is no separate parser: fromText builds
 * the text of each field and direction with text() and compares, so writing and reading cannot
 * drift apart.
 */
#include "models/library_sort.h"

#include <array>

namespace {
// The orders fromText can find; a field left out here would still be written but read back as
// none.
constexpr std::array kFields{LibrarySort::Field::name, LibrarySort::Field::dateModified,
                             LibrarySort::Field::size, LibrarySort::Field::duration};

QString fieldName(LibrarySort::Field field) {
    switch (field) {
    case LibrarySort::Field::dateModified:
        return QStringLiteral("dateModified");
    case LibrarySort::Field::size:
        return QStringLiteral("size");
    case LibrarySort::Field::duration:
        return QStringLiteral("duration");
    case LibrarySort::Field::name:
        break;
    }
    return QStringLiteral("name");
}
} // namespace

QString LibrarySort::text() const {
    return fieldName(field) + (descending ? QStringLiteral("Descending") : QStringLiteral("Ascending"));
}

std::optional<LibrarySort> LibrarySort::fromText(const QString& text) {
    for (const Field field : kFields) {
        for (const bool descending : {false, true}) {
            const LibrarySort sort{field, descending};
            if (sort.text() == text)
                return sort;
        }
    }
    return std::nullopt;
}
