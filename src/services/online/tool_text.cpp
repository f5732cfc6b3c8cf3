#include "services/online/tool_text.h"

namespace ToolText {

QString cleanField(const QString& text, qsizetype maxLength) {
    QString result;
    for (const QChar c : text) {
        if (c.category() != QChar::Other_Control)
            result.append(c);
        else if (c.isSpace())
            result.append(QLatin1Char(' '));
        if (result.size() == 1 && result.front().isSpace())
            result.clear(); // leading white space counts for nothing
        // Past the limit the rest of the text cannot matter.
        if (result.size() > maxLength)
            break;
    }
    if (result.size() > maxLength) {
        qsizetype end = maxLength;
        if (end > 0 && result.at(end - 1).isHighSurrogate())
            --end;
        result.truncate(end);
    }
    return result.trimmed();
}

} // namespace ToolText
