#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QStringList>

// Whether a subtitle file may go to the engine. The engine reads a whole subtitle
// file into memory and draws every event due at a moment in the same frame, so a
// huge file, or one whose events all overlap, would grow memory without limit and
// stall the window. Text formats (SubRip, WebVTT, ASS/SSA, SBV, MicroDVD) are read
// for the number of their events and how many are due at once; other files are
// judged by their size alone.
class SubtitleFileCheck {
public:
    static constexpr qint64 kMaxBytes = 16 * 1024 * 1024;
    static constexpr qsizetype kMaxEvents = 100'000;
    // Events on screen at the same moment.
    static constexpr qsizetype kMaxOverlap = 200;

    struct Verdict {
        bool accepted = false;
        // Why the file was refused, in the user's words; empty when accepted.
        QString message;
    };

    // Reads the file at `path` (a regular file only: a FIFO or a device would block
    // the reader) and judges it. Safe on any thread.
    static Verdict check(const QString& path);
    // check() on a worker thread, so a large file never holds up the caller's.
    static QCoro::Task<Verdict> checkInBackground(QString path);
    // Judges a subtitle file's content.
    static Verdict checkContent(const QByteArray& content);

    // The subtitle files beside the video at `videoPath` that share its name:
    // "name.srt", and "name.LANG.srt" with a language part, for every subtitle
    // extension; sorted by name.
    static QStringList sameNameSubtitles(const QString& videoPath);
};
