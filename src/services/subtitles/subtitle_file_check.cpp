/*
 * Reduces a subtitle file to start/end pairs, at most one per line, and refuses it when there are
 * too many pairs or too many cover one moment. The tests on the file itself come first, then its
 * bytes go to checkContent(), which tries every format on each line and hands the collected pairs
 * to mostAtOnce(). A line that fits no format is skipped, so content nobody recognises is judged
 * by size alone. No call leaves state behind for the next. The search for subtitles beside a video
 * is separate and judges none of the files it lists.
 */
#include "services/subtitles/subtitle_file_check.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Lower case and without dots, as sameNameSubtitles() lowers a suffix before looking it up.
const QStringList kSubtitleExtensions{QStringLiteral("srt"), QStringLiteral("vtt"), QStringLiteral("ass"),
                                      QStringLiteral("ssa"), QStringLiteral("sub"), QStringLiteral("sbv")};

// The reason arrives translated and completes the sentence, so it starts in lower case and brings
// its own full stop.
SubtitleFileCheck::Verdict refused(const QString& reason) {
    return {false, QCoreApplication::translate("SubtitleFileCheck", "Subtitle not loaded: %1").arg(reason)};
}

// A clock reading "[H:]MM:SS[.,fraction]" in milliseconds, or none.
std::optional<qint64> clockValue(QByteArrayView text) {
    text = text.trimmed();
    qint64 total = 0;
    int parts = 0;
    qsizetype start = 0;
    // Runs one step past the end so that the last part is closed like the others, but read as
    // seconds. "01:02:03,5" gives 1, then 62 minutes, then (62 * 60 + 3) * 1000 + 500 = 3723500.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != ':')
            continue;
        const QByteArrayView part = text.sliced(start, i - start);
        start = i + 1;
        if (++parts > 3)
            return std::nullopt;
        if (i < text.size()) {
            bool ok = false;
            const qint64 value = part.toLongLong(&ok);
            // With at most three parts, this bound keeps the total far below the 64-bit limit.
            // Values above 59 are accepted.
            if (!ok || value < 0 || value > 100'000)
                return std::nullopt;
            total = total * 60 + value;
            continue;
        }
        // The seconds, with a fraction after "." or ",".
        const qsizetype mark = std::max(part.indexOf('.'), part.indexOf(','));
        bool ok = false;
        // A mark that is absent has index -1, so the maximum picks the one present. With both, as
        // in "1.2,3", the text before the later one is no number and the clock is refused.
        const qint64 seconds = (mark < 0 ? part : part.first(mark)).toLongLong(&ok);
        if (!ok || seconds < 0 || seconds > 100'000)
            return std::nullopt;
        qint64 millis = 0;
        if (mark >= 0) {
            const QByteArrayView fraction =
                part.sliced(mark + 1).first(std::min<qsizetype>(3, part.size() - mark - 1));
            const qint64 digits = fraction.toLongLong(&ok);
            if (!ok || digits < 0)
                return std::nullopt;
            // Scales by the digits kept: "5" is 500, "25" is 250, and "1234" was cut to 123.
            millis = digits * (fraction.size() == 1 ? 100 : fraction.size() == 2 ? 10 : 1);
        }
        total = (total * 60 + seconds) * 1000 + millis;
    }
    // A bare number such as "12" has one part and is not a clock.
    if (parts < 2 || parts > 3)
        return std::nullopt;
    return total;
}

using Event = std::pair<qint64, qint64>;

std::optional<Event> eventOf(QByteArrayView from, QByteArrayView to) {
    const auto start = clockValue(from);
    const auto end = clockValue(to);
    if (!start || !end)
        return std::nullopt;
    // An end before its start is raised to the start; mostAtOnce() then gives such an event its
    // shortest length.
    return Event{*start, std::max(*start, *end)};
}

// The event a line starts, in any of the text formats, or none.
std::optional<Event> eventOnLine(QByteArrayView line) {
    // Also removes the carriage return of a CRLF line, since checkContent() splits at the newline
    // alone.
    line = line.trimmed();
    if (const qsizetype arrow = line.indexOf("-->"); arrow >= 0) {
        // SubRip and WebVTT: "start --> end [settings]".
        QByteArrayView rest = line.sliced(arrow + 3).trimmed();
        if (const qsizetype space = rest.indexOf(' '); space >= 0)
            rest = rest.first(space);
        return eventOf(line.first(arrow), rest);
    }
    if (line.startsWith("Dialogue:")) {
        // ASS/SSA: "Dialogue: layer,start,end,…".
        const QList<QByteArray> fields = line.sliced(9).toByteArray().split(',');
        // Commas in the spoken text only add fields after these, so they do no harm.
        return fields.size() >= 3 ? eventOf(fields[1], fields[2]) : std::nullopt;
    }
    if (line.startsWith('{')) {
        // MicroDVD: "{start frame}{end frame}text"; frames stand in for time.
        const qsizetype close = line.indexOf('}');
        if (close < 0 || close + 1 >= line.size() || line[close + 1] != '{')
            return std::nullopt;
        const qsizetype second = line.indexOf('}', close + 1);
        if (second < 0)
            return std::nullopt;
        bool okStart = false;
        bool okEnd = false;
        const qint64 start = line.sliced(1, close - 1).toLongLong(&okStart);
        const qint64 end = line.sliced(close + 2, second - close - 2).toLongLong(&okEnd);
        if (!okStart || start < 0)
            return std::nullopt;
        // For "{10}{35}Hi" this is 10 to 35. An end that is empty or no number leaves an event
        // without length, which still counts.
        return Event{start, okEnd ? std::max(start, end) : start};
    }
    if (const qsizetype comma = line.indexOf(','); comma > 0 && line.count(',') == 1 && line.contains(':'))
        return eventOf(line.first(comma), line.sliced(comma + 1)); // SBV: "start,end"
    return std::nullopt;
}

// The most events due at one moment; an event ending as another starts does not
// overlap it.
qsizetype mostAtOnce(const std::vector<Event>& events) {
    std::vector<std::pair<qint64, int>> edges;
    edges.reserve(events.size() * 2);
    for (const auto& [start, end] : events) {
        edges.emplace_back(start, +1);
        // Every event lasts at least one unit. Otherwise the end of an event without length would
        // sort before its own start, and any number of them at one moment would go uncounted.
        edges.emplace_back(std::max(end, start + 1), -1);
    }
    std::sort(edges.begin(), edges.end()); // at equal times an end (−1) comes first
    qsizetype open = 0;
    qsizetype most = 0;
    // Events 0-10, 5-20 and 10-15 give running counts of 1, 2, 1, 2, 1, 0, so the result is 2.
    for (const auto& edge : edges) {
        open += edge.second;
        most = std::max(most, open);
    }
    return most;
}

} // namespace

SubtitleFileCheck::Verdict SubtitleFileCheck::check(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return refused(QCoreApplication::translate("SubtitleFileCheck", "the file is missing."));
    if (!info.isFile())
        return refused(QCoreApplication::translate("SubtitleFileCheck", "it is not a regular file."));
    if (info.size() > kMaxBytes)
        return refused(QCoreApplication::translate("SubtitleFileCheck", "the file is larger than %1 MiB.")
                           .arg(kMaxBytes / (1024 * 1024)));
    QFile file(path);
    // Never waits on a file that changed into a FIFO since the test above.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return refused(QCoreApplication::translate("SubtitleFileCheck", "the file cannot be read."));
    // One byte more than allowed reveals a file that grew after the size test, while still
    // bounding what is read.
    const QByteArray content = file.read(kMaxBytes + 1);
    if (content.size() > kMaxBytes)
        return refused(QCoreApplication::translate("SubtitleFileCheck", "the file is larger than %1 MiB.")
                           .arg(kMaxBytes / (1024 * 1024)));
    return checkContent(content);
}

SubtitleFileCheck::Verdict SubtitleFileCheck::checkContent(const QByteArray& content) {
    if (content.size() > kMaxBytes)
        return refused(QCoreApplication::translate("SubtitleFileCheck", "the file is larger than %1 MiB.")
                           .arg(kMaxBytes / (1024 * 1024)));
    std::vector<Event> events;
    qsizetype start = 0;
    while (start < content.size()) {
        qsizetype end = content.indexOf('\n', start);
        if (end < 0)
            end = content.size();
        if (const auto event = eventOnLine(QByteArrayView(content).sliced(start, end - start))) {
            // Tested before adding, so exactly kMaxEvents pass and the list never grows beyond
            // that.
            if (qsizetype(events.size()) == kMaxEvents)
                return refused(
                    QCoreApplication::translate("SubtitleFileCheck", "it has more than %L1 lines to show.")
                        .arg(kMaxEvents));
            events.push_back(*event);
        }
        start = end + 1;
    }
    // Without events this is 0, so empty content is accepted.
    const qsizetype atOnce = mostAtOnce(events);
    if (atOnce > kMaxOverlap) {
        return refused(
            QCoreApplication::translate("SubtitleFileCheck",
                                        "it shows %L1 lines at the same moment (at most %L2 can be drawn "
                                        "without freezing the player).")
                .arg(atOnce)
                .arg(kMaxOverlap));
    }
    return {true, {}};
}

QStringList SubtitleFileCheck::sameNameSubtitles(const QString& videoPath) {
    const QFileInfo video(videoPath);
    const QString base = video.completeBaseName();
    QStringList found;
    // An empty base would make the prefix below a lone dot, which matches unrelated hidden files.
    if (base.isEmpty())
        return found;
    // Compared by hand: the name may hold characters that a name filter reads as a pattern.
    const QStringList names = video.dir().entryList(QDir::Files, QDir::Name);
    for (const QString& name : names) {
        // The dot belongs to the prefix, so "film2.srt" is not taken for a subtitle of "film.mkv".
        if (!name.startsWith(base + QLatin1Char('.')))
            continue;
        const QFileInfo candidate(name);
        if (!kSubtitleExtensions.contains(candidate.suffix().toLower()))
            continue;
        // Between the video's name and the extension: nothing, or one language part.
        const QString middle =
            name.mid(base.size(), name.size() - base.size() - candidate.suffix().size() - 1);
        // For "film.mkv", "film.srt" leaves nothing and "film.en.srt" leaves ".en";
        // "film.en.forced.srt" leaves two dots and is passed over.
        if (middle.isEmpty() || (middle.startsWith(QLatin1Char('.')) && middle.count(QLatin1Char('.')) == 1))
            found.append(video.dir().filePath(name));
    }
    return found;
}
