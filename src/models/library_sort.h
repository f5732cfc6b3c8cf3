#pragma once

#include <QString>
#include <optional>

// How the library grid orders its videos: by one field, ascending or descending.
// Its text form, kept in the settings, is the field's name followed by
// "Ascending" or "Descending" ("nameAscending", "sizeDescending").
struct LibrarySort {
    enum class Field { name, dateModified, size, duration };
    Field field = Field::name;
    bool descending = false;

    QString text() const;
    // None for a text that names no order.
    static std::optional<LibrarySort> fromText(const QString& text);

    bool operator==(const LibrarySort&) const = default;
};
