#pragma once

#include "screens/dialogs.h"

#include <QList>
#include <QString>

// The video files in a folder and all its subfolders (symbolic links not followed),
// in the library's name order (file name, case-insensitive): files of a known
// video extension of at least 100 KiB, each titled by its name without the last
// extension. A folder that does not exist gives nothing; a listing error ends the
// listing with what was found so far.
QList<PlaylistAddition> scanFolderRecursive(const QString& path);
