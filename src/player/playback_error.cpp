/*
 * Turns a raw failure text into a title, a hint and a shortened detail, and takes the joined form
 * apart again for display. friendlyPlaybackError() lower-cases the text and walks the rule table
 * from the top until matches() accepts a rule; if none does, a generic title and hint are used.
 * overlayText() joins the three parts with the same separators that splitErrorText() cuts at, so a
 * change to one needs the same change in the other. The table is the only shared state and stays
 * constant once built.
 */
#include "player/playback_error.h"

#include <QCoreApplication>
#include <QList>
#include <QRegularExpression>
#include <QStringList>

namespace {

// Counted in QString's UTF-16 units without the added "…", so a text of 250 units becomes a detail
// of 201.
constexpr qsizetype MaxDetailLength = 200;

struct Rule {
    // Must be written in lower case: the comparison is case-sensitive against lowered text, so a
    // phrase with a capital would never match.
    QStringList phrases; // plain substrings of the lower-cased text
    QString number;      // an HTTP status that must stand as a word; may be empty
    // Points to an untranslated literal, which also serves as the lookup key in the
    // "PlaybackError" context.
    const char* title;   // translated when shown
    const char* hint;
};

// In order: the first rule that matches wins.
const QList<Rule>& rules() {
    // Built on the first call. Order decides when a text fits several rules: "HLS request timed
    // out" is reported as a timeout because that rule stands before the one for "hls", whose short
    // phrase could turn up in many texts.
    static const QList<Rule> table{
        {{QStringLiteral("sign in to confirm your age"), QStringLiteral("age-restricted"),
          QStringLiteral("age restricted")},
         {},
         QT_TRANSLATE_NOOP("PlaybackError", "This video is age-restricted."),
         QT_TRANSLATE_NOOP("PlaybackError",
                           "Age-restricted videos need a signed-in account and can’t be played here.")},
        {{QStringLiteral("private video")},
         {},
         QT_TRANSLATE_NOOP("PlaybackError", "This video is private."),
         QT_TRANSLATE_NOOP("PlaybackError", "Only people the uploader allows can watch it.")},
        {{QStringLiteral("members-only"), QStringLiteral("join this channel")},
         {},
         QT_TRANSLATE_NOOP("PlaybackError", "This video is for channel members only."),
         QT_TRANSLATE_NOOP("PlaybackError", "It needs a paid channel membership to watch.")},
        {{QStringLiteral("not available in your country"), QStringLiteral("geo restricted"),
          QStringLiteral("geo-restricted")},
         {},
         QT_TRANSLATE_NOOP("PlaybackError", "This video isn’t available in your region."),
         QT_TRANSLATE_NOOP("PlaybackError", "The uploader or platform has blocked it here.")},
        {{QStringLiteral("video unavailable"), QStringLiteral("has been removed"),
          QStringLiteral("no longer available"),
          QStringLiteral("account associated with this video has been terminated")},
         {},
         QT_TRANSLATE_NOOP("PlaybackError", "This video is no longer available."),
         QT_TRANSLATE_NOOP("PlaybackError", "It may have been deleted or taken down. Try another video.")},
        {{QStringLiteral("forbidden")},
         QStringLiteral("403"),
         QT_TRANSLATE_NOOP("PlaybackError", "The stream link was blocked or has expired."),
         QT_TRANSLATE_NOOP("PlaybackError", "Retry — a fresh link usually fixes this.")},
        {{QStringLiteral("not found")},
         QStringLiteral("404"),
         QT_TRANSLATE_NOOP("PlaybackError", "The video could not be found."),
         QT_TRANSLATE_NOOP("PlaybackError", "The link may be wrong, or the video was removed.")},
        {{QStringLiteral("too many requests")},
         QStringLiteral("429"),
         QT_TRANSLATE_NOOP("PlaybackError", "The site is limiting requests right now."),
         QT_TRANSLATE_NOOP("PlaybackError", "Wait a minute, then retry.")},
        {{QStringLiteral("getaddrinfo"), QStringLiteral("failed to resolve"),
          QStringLiteral("unable to download webpage"), QStringLiteral("network is unreachable"),
          QStringLiteral("no address associated")},
         {},
         QT_TRANSLATE_NOOP("PlaybackError", "No internet connection."),
         QT_TRANSLATE_NOOP("PlaybackError", "Check your network, then retry.")},
        {{QStringLiteral("timed out"), QStringLiteral("timeout")},
         {},
         QT_TRANSLATE_NOOP("PlaybackError", "The connection timed out."),
         QT_TRANSLATE_NOOP("PlaybackError",
                           "The network or the site is slow right now — retry in a moment.")},
        {{QStringLiteral("unsupported url")},
         {},
         QT_TRANSLATE_NOOP("PlaybackError", "This link isn’t supported."),
         QT_TRANSLATE_NOOP("PlaybackError", "Paste a direct link to a video, short, or playlist.")},
        {{QStringLiteral("no decoder"), QStringLiteral("unsupported codec")},
         {},
         QT_TRANSLATE_NOOP("PlaybackError", "This video format isn’t supported."),
         QT_TRANSLATE_NOOP("PlaybackError", "The codec can’t be decoded on this device.")},
        {{QStringLiteral("hls")},
         {},
         QT_TRANSLATE_NOOP("PlaybackError", "The stream had a problem."),
         QT_TRANSLATE_NOOP("PlaybackError", "Live/HLS streams can drop out — retry to reconnect.")},
    };
    return table;
}

bool hasNumberAsWord(const QString& text, const QString& number) {
    // Without this check the pattern would be two bare word boundaries, which match any text
    // containing a word, so every rule without a number would match.
    if (number.isEmpty())
        return false;
    // The boundaries keep longer numbers out: "http error 403: forbidden" matches 403, "id 14035"
    // does not. The number is inserted unescaped, so it must hold plain digits.
    const QRegularExpression word(QStringLiteral("\\b") + number + QStringLiteral("\\b"));
    return word.match(text).hasMatch();
}

bool matches(const Rule& rule, const QString& lowered) {
    // Either the number or a single phrase is enough; they are alternatives, not joint conditions.
    if (hasNumberAsWord(lowered, rule.number))
        return true;
    for (const QString& phrase : rule.phrases) {
        if (lowered.contains(phrase))
            return true;
    }
    return false;
}

} // namespace

QString FriendlyError::overlayText() const {
    return title + QLatin1Char('\n') + hint + QStringLiteral("\n\n") + detail;
}

FriendlyError friendlyPlaybackError(const QString& raw) {
    const QString trimmed = raw.trimmed();
    const QString detail =
        trimmed.size() > MaxDetailLength ? trimmed.left(MaxDetailLength) + QStringLiteral("…") : trimmed;
    // Taken from the whole trimmed text, not from the detail, so a phrase beyond the cut still
    // selects its rule.
    const QString lowered = trimmed.toLower();
    for (const Rule& rule : rules()) {
        if (matches(rule, lowered))
            return {QCoreApplication::translate("PlaybackError", rule.title),
                    QCoreApplication::translate("PlaybackError", rule.hint), detail};
    }
    // Also reached for empty or blank input, which leaves the detail empty.
    return {QCoreApplication::translate("PlaybackError", "Couldn’t play this video."),
            QCoreApplication::translate("PlaybackError", "Retry usually fixes temporary stream problems."),
            detail};
}

ErrorOverlayLines splitErrorText(const QString& text) {
    const QString paragraphBreak = QStringLiteral("\n\n");
    // Splitting yields at least one element even for an empty text, so both takeFirst() calls have
    // something to take.
    QStringList paragraphs = text.split(paragraphBreak);
    QStringList lines = paragraphs.takeFirst().split(QLatin1Char('\n'));
    ErrorOverlayLines result;
    result.headline = lines.takeFirst();
    result.message = lines.join(QLatin1Char('\n'));
    // Joined again so that blank lines inside the detail survive: "A\nB\n\nC\n\nD" gives headline
    // "A", message "B" and technical "C\n\nD".
    result.technical = paragraphs.join(paragraphBreak);
    return result;
}
