#pragma once

#include <QString>

// Text fields as the external tool prints them, made safe to store and show.
namespace ToolText {

// `text` without control characters (line breaks and tabs become spaces, the rest
// go), trimmed, and cut to at most `maxLength` characters without splitting a
// surrogate pair.
QString cleanField(const QString& text, qsizetype maxLength);

} // namespace ToolText
