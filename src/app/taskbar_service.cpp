/*
 * Turns a jump-list argument into a section number in two steps: one function extracts the name,
 * the other maps it.
 */
#include "app/taskbar_service.h"

namespace TaskbarService {

std::optional<QString> parseJumpListArg(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        // "--jump-list=" alone yields an empty name rather than none, which sectionForJumpList
        // then rejects.
        if (argument.startsWith(QLatin1String("--jump-list=")))
            return argument.split(u'=').constLast();
    }
    return std::nullopt;
}

std::optional<int> sectionForJumpList(const QString& name) {
    if (name == QLatin1String("favorites"))
        return 1;
    if (name == QLatin1String("playlists"))
        return 4;
    if (name == QLatin1String("watchlater"))
        return 3;
    return std::nullopt;
}

} // namespace TaskbarService
