#pragma once

#include <QString>
#include <array>

// Where a video comes from. The member names are stored in
// videos.source_platform, so they must not change.
enum class VideoSourceType { local, network, youtube, instagram, facebook, vimeo, dailymotion, hls };

inline constexpr std::array<VideoSourceType, 8> kAllVideoSourceTypes = {
    VideoSourceType::local,       VideoSourceType::network,  VideoSourceType::youtube,
    VideoSourceType::instagram,   VideoSourceType::facebook, VideoSourceType::vimeo,
    VideoSourceType::dailymotion, VideoSourceType::hls};

// The member's name ("youtube").
QString videoSourceTypeName(VideoSourceType type);
// "VideoSourceType." + name.
QString videoSourceTypeText(VideoSourceType type);
