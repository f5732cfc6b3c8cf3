#include "services/online/online_link_rules.h"

#include "services/online/online_hosts.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace {

// One query parameter as written in the link.
struct QueryParameter {
    QString name;  // decoded
    QString value; // decoded
    QString raw;   // the encoded "name=value" text
};

// The plus signs must become spaces before the percent decoding, or an encoded plus would be lost
// as well: "a+b%2Bc" gives "a b+c".
QString decodeQueryComponent(QString text) {
    text.replace(QLatin1Char('+'), QLatin1Char(' '));
    return QUrl::fromPercentEncoding(text.toUtf8());
}

// The query parameters with one value per name: a repeated name keeps its first
// position and its last value.
QList<QueryParameter> queryParameters(const QUrl& url) {
    QList<QueryParameter> parameters;
    // Split while still encoded, so that an encoded "&" or "=" inside a value does not cut it:
    // "q=a%26b&v=1" yields two parameters, and q decodes to "a&b".
    const QString query = url.query(QUrl::FullyEncoded);
    if (query.isEmpty())
        return parameters;
    for (const QString& part : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        // The first "=" divides name and value, so "a=b=c" gives the value "b=c". A part without
        // "=" is a name with an empty value.
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        QueryParameter parameter{decodeQueryComponent(eq < 0 ? part : part.left(eq)),
                                 eq < 0 ? QString() : decodeQueryComponent(part.mid(eq + 1)), part};
        // For "v=1&list=2&v=3" the third part overwrites the first in place, leaving v=3 and then
        // list=2. Names are compared decoded and with their letter case.
        auto same = std::find_if(parameters.begin(), parameters.end(),
                                 [&](const QueryParameter& p) { return p.name == parameter.name; });
        if (same != parameters.end())
            *same = std::move(parameter);
        else
            parameters.append(std::move(parameter));
    }
    return parameters;
}

// The value of a query parameter when present and not empty.
std::optional<QString> nonEmptyParameter(const QUrl& url, QLatin1StringView name) {
    // Names are unique in this list, so the first match decides. An empty last value hides an
    // earlier one: "v=abc&v=" gives none.
    for (const QueryParameter& p : queryParameters(url)) {
        if (p.name == name)
            return p.value.isEmpty() ? std::nullopt : std::optional<QString>(p.value);
    }
    return std::nullopt;
}

// The decoded path segments; a leading "/" is ignored and "/" alone has none.
QStringList pathSegments(const QUrl& url) {
    // Taken encoded and decoded after the split, so that "%2F" stays a character within its
    // segment and does not start a new one.
    QString path = url.path(QUrl::FullyEncoded);
    if (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    if (path.isEmpty())
        return {};
    // Empty parts are kept: "/a/" gives "a" and an empty segment, which counts towards the size
    // that callers test.
    QStringList segments = path.split(QLatin1Char('/'));
    for (QString& segment : segments)
        segment = QUrl::fromPercentEncoding(segment.toUtf8());
    return segments;
}

// Empty text is not a valid QUrl, so it gives none too.
std::optional<QUrl> parse(const QString& text) {
    const QUrl url(text);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

// Cuts the first occurrence wherever it stands in the text; text without it is left unchanged.
void removeFirst(QString& text, QLatin1StringView part) {
    const qsizetype at = text.indexOf(part);
    if (at >= 0)
        text.remove(at, part.size());
}

// A link as the service rules read it: "https://" added when it does not begin
// with "http", the host lower-cased without its first "www." and first "m.".
struct PreparedLink {
    QUrl url;
    QString host;
};

// Without a scheme QUrl would read "youtube.com/watch" as a bare path with an empty host, and the
// host comparisons of the callers could not match.
std::optional<PreparedLink> prepare(const QString& text) {
    const auto url = parse(text.startsWith(QLatin1String("http")) ? text : QStringLiteral("https://") + text);
    if (!url)
        return std::nullopt;
    QString host = url->host().toLower();
    removeFirst(host, QLatin1String("www."));
    removeFirst(host, QLatin1String("m."));
    return PreparedLink{*url, host};
}

// The id of a short link (its first path segment), or of a main-domain link ("v",
// else the segment after /shorts/ or /embed/).
std::optional<QString> shortLinkId(const QUrl& url) {
    // The query is not part of the path, so "/abc?t=5" gives "abc".
    const QStringList segments = pathSegments(url);
    return segments.isEmpty() ? std::nullopt : std::optional<QString>(segments.first());
}

// The "v" parameter wins over the path: "/embed/abc?v=xyz" gives "xyz". Segment names are matched
// in lower case as written, and a path under /live/ gives none.
std::optional<QString> mainDomainId(const QUrl& url) {
    if (auto v = nonEmptyParameter(url, QLatin1String("v")))
        return v;
    const QStringList segments = pathSegments(url);
    if (segments.size() >= 2 &&
        (segments[0] == QLatin1String("shorts") || segments[0] == QLatin1String("embed")))
        return segments[1];
    return std::nullopt;
}

// Catches handles by their "@" and the other pages by a fixed first segment, in any letter case.
// It selects the message for a link already found unplayable and refuses nothing itself.
bool isChannelLike(const QString& firstSegment) {
    static const QStringList kChannelSegments{QStringLiteral("channel"), QStringLiteral("c"),
                                              QStringLiteral("user"),    QStringLiteral("results"),
                                              QStringLiteral("feed"),    QStringLiteral("hashtag"),
                                              QStringLiteral("gaming"),  QStringLiteral("playlists")};
    const QString first = firstSegment.toLower();
    return first.startsWith(QLatin1Char('@')) || kChannelSegments.contains(first);
}

} // namespace

namespace OnlineLinkRules {

bool needsResolving(const QString& url) {
    const QString lower = url.toLower();
    return std::any_of(OnlineHosts::resolvable.begin(), OnlineHosts::resolvable.end(),
                       [&](QLatin1StringView host) { return lower.contains(host); });
}

// Works by elimination: other hosts, short links included, leave first, then links that name a
// video or playlist. What remains is sorted into home page, channel-like page or anything else, so
// "/watch" without "v" gets the last message.
std::optional<QString> unsupportedReason(const QString& url) {
    const auto link = prepare(url);
    if (!link || link->host != OnlineHosts::youtube)
        return std::nullopt;

    const QStringList segments = pathSegments(link->url);
    // "live" is listed here although mainDomainId() does not read it: such a link is playable, yet
    // no id is taken from it.
    static const QStringList kVideoPaths{QStringLiteral("shorts"), QStringLiteral("embed"),
                                         QStringLiteral("live")};
    const bool namesVideo = nonEmptyParameter(link->url, QLatin1String("v")).has_value() ||
                            (segments.size() >= 2 && kVideoPaths.contains(segments[0]));
    const bool namesPlaylist = nonEmptyParameter(link->url, QLatin1String("list")).has_value();
    if (namesVideo || namesPlaylist)
        return std::nullopt;
    // Must come before the channel test, which reads the first segment.
    if (segments.isEmpty())
        return homePageMessage();
    if (isChannelLike(segments[0]))
        return channelMessage();
    return notPlayableMessage();
}

std::optional<QString> youtubeVideoId(const QString& url) {
    const auto link = prepare(url);
    if (!link)
        return std::nullopt;
    if (link->host == OnlineHosts::youtubeShort)
        return shortLinkId(link->url);
    if (link->host == OnlineHosts::youtube)
        return mainDomainId(link->url);
    return std::nullopt;
}

// A link without a scheme still has its query read, as the host plays no part here:
// "youtube.com/playlist?list=X" gives "X" for "list".
std::optional<QString> nonEmptyQueryParameter(const QString& link, QLatin1StringView name) {
    const auto url = parse(link);
    return url ? nonEmptyParameter(*url, name) : std::nullopt;
}

QString youtubeThumbnailUrl(const QString& videoId) {
    return QStringLiteral("https://") + OnlineHosts::youtubeImages + QStringLiteral("/vi/") + videoId +
           QStringLiteral("/hqdefault.jpg");
}

QString normalizeUrl(const QString& url) {
    QString text = url.trimmed();
    if (!text.startsWith(QLatin1String("http://")) && !text.startsWith(QLatin1String("https://")))
        text.prepend(QLatin1String("https://"));
    auto parsed = parse(text);
    // Text that does not parse comes back with its scheme but with its query untouched.
    if (!parsed)
        return text;

    static const QStringList kTracking{QStringLiteral("feature"), QStringLiteral("app"),
                                       QStringLiteral("si")};
    QStringList kept;
    for (const QueryParameter& p : queryParameters(*parsed)) {
        // The raw text is kept, so the encoding of the surviving parameters is not redone:
        // "si=1&t=5" becomes "t=5". Repeated names have already been merged into their last value.
        if (!kTracking.contains(p.name.toLower()))
            kept << p.raw;
    }
    // A null query removes the "?" as well; an empty but non-null one would leave it at the end of
    // the link.
    if (kept.isEmpty())
        parsed->setQuery(QString());
    else
        parsed->setQuery(kept.join(QLatin1Char('&')), QUrl::TolerantMode);
    return parsed->toString(QUrl::FullyEncoded);
}

} // namespace OnlineLinkRules

namespace HomeLinkRules {

bool isValidUrl(const QString& text) {
    // Any http(s) link, or any text naming an HLS playlist or an MP4 file. (The
    // per-service patterns of the supported platforms all begin with http(s) and
    // so add nothing to the scheme test.)
    static const QRegularExpression kScheme(QStringLiteral("^https?://"));
    const bool shaped = kScheme.match(text).hasMatch() || text.contains(QLatin1String(".m3u8")) ||
                        text.contains(QLatin1String(".mp4"));
    // This check does add a missing scheme, so "youtube.com/a.mp4" is refused here although it
    // passed the shape test.
    if (!shaped || OnlineLinkRules::unsupportedReason(text))
        return false;
    // Accepted before the id is measured, so a playlist link passes whatever the length of its "v"
    // value.
    if (isPlaylistUrl(text))
        return true;
    if (!text.contains(OnlineHosts::youtube) && !text.contains(OnlineHosts::youtubeShort))
        return true;
    // The unqualified call finds this namespace's own youtubeVideoId(). A link without an id
    // passes, such as one under /live/; an id of 10 or 12 characters is refused.
    const auto id = youtubeVideoId(text);
    return !id || id->size() == 11;
}

// Text without a scheme has no host after parsing and so gives none, even when it names a video.
std::optional<QString> youtubeVideoId(const QString& text) {
    const auto url = parse(text);
    if (!url)
        return std::nullopt;
    QString host = url->host().toLower();
    removeFirst(host, QLatin1String("www."));
    if (host == OnlineHosts::youtubeShort)
        return shortLinkId(*url);
    if (host == OnlineHosts::youtube || host == OnlineHosts::youtubeMobile)
        return mainDomainId(*url);
    return std::nullopt;
}

bool isPlaylistUrl(const QString& text) {
    return OnlineLinkRules::nonEmptyQueryParameter(text, QLatin1String("list")).has_value();
}

} // namespace HomeLinkRules
