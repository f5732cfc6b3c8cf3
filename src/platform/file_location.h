#pragma once

#include <QString>
#include <optional>

// Shows a file selected in the desktop's file manager (the freedesktop
// FileManager1 interface on the session bus), or else opens its folder. Does not
// wait for the file manager. Returns the error when neither could be started.
std::optional<QString> showFileInFolder(const QString& path);
