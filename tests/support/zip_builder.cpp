/*
 * Writes the archive to a temporary file through libzip and reads it back as bytes; the file goes
 * away with its folder on return.
 */
#include "support/zip_builder.h"

#include <QFile>
#include <QTemporaryDir>
#include <zip.h>

QByteArray makeZip(const QList<QPair<QString, QByteArray>>& entries) {
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("archive.zip")));
    int error = 0;
    zip_t* archive = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        qFatal("zip_open failed: %d", error);
    // libzip reads the buffers at zip_close(); `entries` outlives it.
    for (const auto& [name, content] : entries) {
        const QByteArray rawName = name.toUtf8();
        if (name.endsWith(u'/')) {
            zip_dir_add(archive, rawName.constData(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        // The final 0 tells libzip not to free the buffer, which still belongs to `entries`.
        zip_source_t* source =
            zip_source_buffer(archive, content.constData(), static_cast<zip_uint64_t>(content.size()), 0);
        zip_file_add(archive, rawName.constData(), source, ZIP_FL_ENC_UTF_8);
    }
    // The archive is written to disk here, so it can be read back only after this succeeds.
    if (zip_close(archive) != 0)
        qFatal("zip_close failed");
    QFile file(dir.filePath(QStringLiteral("archive.zip")));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}
