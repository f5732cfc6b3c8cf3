#pragma once

#include <QString>
#include <QStringList>

// The kinds of video the program opens from outside: the file types the library
// scan accepts, and the link schemes.
namespace VideoTypes {
// The MIME types of the scanned file extensions, sorted, each once.
QStringList mimeTypes();
// "file", "http" and "https".
QStringList uriSchemes();
// Whether `path` names a file with one of the scanned extensions.
bool isVideoFile(const QString& path);
} // namespace VideoTypes
