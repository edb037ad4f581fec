#pragma once
// The movie quality a device plays: the highest its screen warrants, a step lower when the
// player asks for low-resolution videos, and a level's high-quality variant when it has
// one and the player wants it. Level loading owns this rule; ZRF::X needs it for the
// download marks and uses this implementation until level loading provides its own.
#include <optional>
#include <string>
#include <vector>

namespace ZRF::X {

// 7, 5, 3 or 1 by the screen's shorter side against the settings' ScrMinResMQ.
int DeviceMaxMovieQuality();
// The quality code to play with, given a level's high-quality table (indexed by quality).
int CalcDeviceMovieQuality(const std::optional<std::vector<std::string>>& HQVids);

}  // namespace ZRF::X
