#pragma once

#include "app/app_navigation.h"

#include <QString>
#include <QStringList>
#include <optional>

// The desktop file's actions (the jump list) start the program with
// --jump-list=<name>.
namespace TaskbarService {

// The name after the last "=" of the first argument that starts with "--jump-list=";
// none when no argument starts so.
std::optional<QString> parseJumpListArg(const QStringList& arguments);

// The section a jump-list name opens: favorites, watchlater or playlists.
std::optional<AppNavigation::Section> sectionForJumpList(const QString& name);

} // namespace TaskbarService
