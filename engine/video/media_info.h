#pragma once
// What opening a clip tells of it: the decoder's answer to the player.
#include <cstdint>
#include <string>

namespace engine::video {

struct MediaInfo {
    // The picture as shown: a rotated clip's size after its display rotation.
    int width = 0;
    int height = 0;
    // Degrees clockwise (0, 90, 180, 270) the decoded picture is turned to be shown upright.
    int rotation = 0;
    // The average frame rate as a fraction (30000/1001 stays exact): frame n is the picture
    // on screen n / rate seconds after the first.
    std::int64_t rateNum = 0;
    std::int64_t rateDen = 1;
    // The pictures the file shows (counted by reading its packets, or from its index); for a
    // stream, the video track's duration * rate.
    std::int64_t frameCount = 0;
    std::string codec;
};

}  // namespace engine::video
