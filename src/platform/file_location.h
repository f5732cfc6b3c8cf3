#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

// Shows a file selected in the desktop's file manager (the freedesktop
// FileManager1 interface on the session bus), or else opens its folder with the
// desktop's opener, xdg-open. The file manager itself is not waited for; the
// opener is, for a moment, as it answers at once when it finds nothing to open
// folders with. Finishes with the error when the file could not be shown.
QCoro::Task<std::optional<QString>> showFileInFolder(QString path);
