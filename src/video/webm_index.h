// What a WebM file holds, found in one pass: its VP8 and Vorbis tracks and where each of their packets lies.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct WebmPacket {
    int64_t time = 0;  // milliseconds from the start
    std::span<const uint8_t> data;
    std::span<const uint8_t> alpha;  // a second VP8 frame whose brightness is this picture's opacity
};

struct WebmIndex {
    int width = 0;
    int height = 0;
    int64_t duration = 0;  // milliseconds, to the end of the last picture
    std::vector<WebmPacket> pictures;
    std::vector<WebmPacket> sound;
    std::vector<uint8_t> soundHeaders;  // the three Vorbis headers, laced; empty for a silent movie

    // The packets point into `file`. Nothing when it is damaged or has no VP8 pictures.
    static std::optional<WebmIndex> Read(std::span<const uint8_t> file);
};
