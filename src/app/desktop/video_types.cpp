/*
 * Derives both the MIME types and the file check from the library scan's extension list, so the
 * two follow it together.
 */
#include "app/desktop/video_types.h"

#include "services/scan/real_scan_service.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace VideoTypes {

QStringList mimeTypes() {
    const QMimeDatabase mimes;
    QStringList types;
    for (const QString& extension : RealLocalVideoScanService::videoExtensions) {
        // Matching goes by the made-up name alone, so no such file has to exist. An extension
        // unknown to the MIME database yields the default type and is dropped.
        const QMimeType type =
            mimes.mimeTypeForFile(QStringLiteral("video.") + extension, QMimeDatabase::MatchExtension);
        if (!type.isDefault())
            types.append(type.name());
    }
    types.sort();
    types.removeDuplicates();
    return types;
}

QStringList uriSchemes() {
    return {QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https")};
}

bool isVideoFile(const QString& path) {
    const QFileInfo file(path);
    return file.isFile() && RealLocalVideoScanService::videoExtensions.contains(file.suffix().toLower());
}

} // namespace VideoTypes
