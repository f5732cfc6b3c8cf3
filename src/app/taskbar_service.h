#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The desktop file's actions (the jump list) start the program with
// --jump-list=<name>.
namespace TaskbarService {

// The name after the last "=" of the first argument that starts with "--jump-list=";
// none when no argument starts so.
std::optional<QString> parseJumpListArg(const QStringList& arguments);

// The section a jump-list name opens: favorites 1, watchlater 3, playlists 4.
std::optional<int> sectionForJumpList(const QString& name);

} // namespace TaskbarService
