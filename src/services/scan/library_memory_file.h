#pragma once

#include "services/scan/remembered_probes.h"
#include "services/scan/scan_messages.h"

#include <QList>
#include <QString>

// The held library and the probes of its videos as one cache file, so that the
// next start can show the library at once and probe only what changed. It can
// always be rebuilt by scanning: a file that is missing, damaged or of another
// version reads as empty. Written aside and renamed, so a reader never sees half
// of one. Blocking; callers run it off the interface thread.
namespace LibraryMemoryFile {

struct Contents {
    QList<FolderVideos> folders; // each sorted by name, metadata applied
    RememberedProbes probes;     // of those folders' videos
};

Contents read(const QString& path);
// The folders with the probes remembered for their videos.
bool write(const QString& path, const QList<FolderVideos>& folders, const RememberedProbes& probes);

} // namespace LibraryMemoryFile
