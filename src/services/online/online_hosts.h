#pragma once

#include <QLatin1StringView>
#include <array>

// Public domains of the online video services. Every rule that recognises a
// service by its host reads it from here, so a domain change is one edit.
namespace OnlineHosts {

inline constexpr QLatin1StringView youtube{"youtube.com"};
inline constexpr QLatin1StringView youtubeShort{"youtu.be"};
inline constexpr QLatin1StringView youtubeMobile{"m.youtube.com"};
inline constexpr QLatin1StringView youtubeImages{"i.ytimg.com"};
inline constexpr QLatin1StringView instagram{"instagram.com"};
inline constexpr QLatin1StringView facebook{"facebook.com"};
inline constexpr QLatin1StringView facebookShort{"fb.watch"};
inline constexpr QLatin1StringView vimeo{"vimeo.com"};
inline constexpr QLatin1StringView dailymotion{"dailymotion.com"};
inline constexpr QLatin1StringView tiktok{"tiktok.com"};
inline constexpr QLatin1StringView twitter{"twitter.com"};
inline constexpr QLatin1StringView x{"x.com"};

// The services whose page links need the resolver tool.
inline constexpr std::array<QLatin1StringView, 10> resolvable{
    youtube, youtubeShort, instagram, facebook, facebookShort, vimeo, dailymotion, tiktok, twitter, x};

} // namespace OnlineHosts
