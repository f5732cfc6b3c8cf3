#pragma once

#include <QString>

// Per-user folders of the program (XDG locations on Linux). None of them is
// created here; callers create what they write into.
namespace AppPaths {

// Application support folder: the database, the data-protection key, subtitles.
QString dataDir();
// Folder of "settings.json".
QString configDir();
// Per-user cache folder (thumbnails live below it).
QString cacheDir();

} // namespace AppPaths
