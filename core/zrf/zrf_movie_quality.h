#pragma once
// The movie quality a device plays, for the utilities that name level files (the download
// marks). Level loading owns the rule: these forward to App::DeviceMaxMovieQuality and
// App::CalcDeviceMovieQuality.
#include <optional>
#include <string>
#include <vector>

namespace ZRF::X {

// 7, 5, 3 or 1 by the screen's shorter side against the settings' ScrMinResMQ.
int DeviceMaxMovieQuality();
// The quality code to play with, given a level's high-quality table (indexed by quality).
int CalcDeviceMovieQuality(const std::optional<std::vector<std::string>>& HQVids);

}  // namespace ZRF::X
