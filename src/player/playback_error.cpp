/*
 * Turns the raw text of a playback failure into a title, a hint and a shortened technical detail
 * for the viewer. friendlyPlaybackError() looks the text up in a fixed, ordered table of rules and
 * falls back to a general message when no rule fits. overlayText() flattens the result into one
 * string, and splitErrorText() cuts such a string back into its parts, so the two must agree on
 * the line breaks between them.
 */
#include "player/playback_error.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>

namespace {

// Counts QChars before the ellipsis, so a shortened detail is 201 long.
constexpr qsizetype MaxDetailLength = 200;

// One matching phrase or the number is enough. Phrases must be written in lower case because the
// comparison is case-sensitive.
struct Rule {
    QStringList phrases; // plain substrings of the lower-cased text
    QString number;      // an HTTP status that must stand as a word; may be empty
    QString title;
    QString hint;
};

// In order: the first rule that matches wins.
const QList<Rule>& rules() {
    // Order matters where texts overlap: "unable to download webpage: HTTP Error 403: Forbidden"
    // reaches the 403 rule before the network rule that lists its first words. The short phrase
    // "hls" stands last, so more specific causes win over it.
    static const QList<Rule> table{
        {{QStringLiteral("sign in to confirm your age"), QStringLiteral("age-restricted"),
          QStringLiteral("age restricted")},
         {},
         QStringLiteral("This video is age-restricted."),
         QStringLiteral("Age-restricted videos need a signed-in account and can’t be played here.")},
        {{QStringLiteral("private video")},
         {},
         QStringLiteral("This video is private."),
         QStringLiteral("Only people the uploader allows can watch it.")},
        {{QStringLiteral("members-only"), QStringLiteral("join this channel")},
         {},
         QStringLiteral("This video is for channel members only."),
         QStringLiteral("It needs a paid channel membership to watch.")},
        {{QStringLiteral("not available in your country"), QStringLiteral("geo restricted"),
          QStringLiteral("geo-restricted")},
         {},
         QStringLiteral("This video isn’t available in your region."),
         QStringLiteral("The uploader or platform has blocked it here.")},
        {{QStringLiteral("video unavailable"), QStringLiteral("has been removed"),
          QStringLiteral("no longer available"),
          QStringLiteral("account associated with this video has been terminated")},
         {},
         QStringLiteral("This video is no longer available."),
         QStringLiteral("It may have been deleted or taken down. Try another video.")},
        {{QStringLiteral("forbidden")},
         QStringLiteral("403"),
         QStringLiteral("The stream link was blocked or has expired."),
         QStringLiteral("Retry — a fresh link usually fixes this.")},
        {{QStringLiteral("not found")},
         QStringLiteral("404"),
         QStringLiteral("The video could not be found."),
         QStringLiteral("The link may be wrong, or the video was removed.")},
        {{QStringLiteral("too many requests")},
         QStringLiteral("429"),
         QStringLiteral("The site is limiting requests right now."),
         QStringLiteral("Wait a minute, then retry.")},
        {{QStringLiteral("getaddrinfo"), QStringLiteral("failed to resolve"),
          QStringLiteral("unable to download webpage"), QStringLiteral("network is unreachable"),
          QStringLiteral("no address associated")},
         {},
         QStringLiteral("No internet connection."),
         QStringLiteral("Check your network, then retry.")},
        {{QStringLiteral("timed out"), QStringLiteral("timeout")},
         {},
         QStringLiteral("The connection timed out."),
         QStringLiteral("The network or the site is slow right now — retry in a moment.")},
        {{QStringLiteral("unsupported url")},
         {},
         QStringLiteral("This link isn’t supported."),
         QStringLiteral("Paste a direct link to a video, short, or playlist.")},
        {{QStringLiteral("no decoder"), QStringLiteral("unsupported codec")},
         {},
         QStringLiteral("This video format isn’t supported."),
         QStringLiteral("The codec can’t be decoded on this device.")},
        {{QStringLiteral("hls")},
         {},
         QStringLiteral("The stream had a problem."),
         QStringLiteral("Live/HLS streams can drop out — retry to reconnect.")},
    };
    return table;
}

bool hasNumberAsWord(const QString& text, const QString& number) {
    // Without this exit the pattern would be two bare word boundaries, which match nearly every
    // text, and a rule without a number would win wrongly.
    if (number.isEmpty())
        return false;
    // The boundaries keep "403" from matching inside "14035", while "error 403:" still matches.
    // The number goes into the pattern unescaped, so it should be plain digits.
    const QRegularExpression word(QStringLiteral("\\b") + number + QStringLiteral("\\b"));
    return word.match(text).hasMatch();
}

bool matches(const Rule& rule, const QString& lowered) {
    if (hasNumberAsWord(lowered, rule.number))
        return true;
    for (const QString& phrase : rule.phrases) {
        if (lowered.contains(phrase))
            return true;
    }
    return false;
}

} // namespace

// The single line break and the blank line are the separators splitErrorText() relies on; a title
// must therefore stay on one line, and a hint must not contain a blank line.
QString FriendlyError::overlayText() const {
    return title + QLatin1Char('\n') + hint + QStringLiteral("\n\n") + detail;
}

FriendlyError friendlyPlaybackError(const QString& raw) {
    const QString trimmed = raw.trimmed();
    const QString detail =
        trimmed.size() > MaxDetailLength ? trimmed.left(MaxDetailLength) + QStringLiteral("…") : trimmed;
    // Matching uses the whole trimmed text, so a phrase beyond the detail's cut still selects its
    // rule.
    const QString lowered = trimmed.toLower();
    for (const Rule& rule : rules()) {
        if (matches(rule, lowered))
            return {rule.title, rule.hint, detail};
    }
    // Empty input ends here too, with an empty detail.
    return {QStringLiteral("Couldn’t play this video."),
            QStringLiteral("Retry usually fixes temporary stream problems."), detail};
}

ErrorOverlayLines splitErrorText(const QString& text) {
    const QString paragraphBreak = QStringLiteral("\n\n");
    QStringList paragraphs = text.split(paragraphBreak);
    // Splitting keeps empty parts, so even an empty text yields one element for each takeFirst().
    QStringList lines = paragraphs.takeFirst().split(QLatin1Char('\n'));
    ErrorOverlayLines result;
    result.headline = lines.takeFirst();
    result.message = lines.join(QLatin1Char('\n'));
    // Only the first blank line separates: "T\nH\n\na\n\nb" gives "T", "H" and "a\n\nb". Text
    // without a blank line leaves this empty.
    result.technical = paragraphs.join(paragraphBreak);
    return result;
}
