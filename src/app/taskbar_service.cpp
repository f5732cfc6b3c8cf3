/*
 * Turns start arguments into a section in two steps: parseJumpListArg extracts a name, and
 * sectionForJumpList matches it exactly, case included.
 */
#include "app/taskbar_service.h"

namespace TaskbarService {

std::optional<QString> parseJumpListArg(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        // "--jump-list=" alone gives an empty string rather than none.
        if (argument.startsWith(QLatin1String("--jump-list=")))
            return argument.split(u'=').constLast();
    }
    return std::nullopt;
}

std::optional<AppNavigation::Section> sectionForJumpList(const QString& name) {
    if (name == QLatin1String("favorites"))
        return AppNavigation::Favorites;
    if (name == QLatin1String("playlists"))
        return AppNavigation::Playlists;
    if (name == QLatin1String("watchlater"))
        return AppNavigation::WatchLater;
    return std::nullopt;
}

} // namespace TaskbarService
