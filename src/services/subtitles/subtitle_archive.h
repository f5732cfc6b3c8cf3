#pragma once

#include <QByteArray>
#include <QString>

// Reads the first subtitle file out of a downloaded ZIP archive. The archive comes
// from the network, so nothing in it is trusted: an entry's name only picks the
// extension, and no more than a fixed number of uncompressed bytes is ever read.
namespace SubtitleArchive {

struct Extracted {
    enum class Outcome {
        Found,
        // No subtitle entry, or an archive that cannot be read.
        NotFound,
        // The subtitle entry unpacks to more than the limit.
        TooLarge,
    };
    Outcome outcome = Outcome::NotFound;
    // Lower-case, with its dot (".srt").
    QString extension;
    QByteArray content;
};

// The first file entry (folders skipped) whose name ends, in any letter case, with
// ".srt", ".vtt", ".ass", ".ssa" or ".sub".
Extracted firstSubtitle(const QByteArray& archive, qint64 maxUncompressedBytes);

} // namespace SubtitleArchive
