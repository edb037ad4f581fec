#include "core/zrf_movie_quality.h"

#include "core/app.h"
#include "engine/core/device.h"

#include <algorithm>
#include <charconv>

namespace ZRF::X {

int DeviceMaxMovieQuality() {
    const int m = std::min(engine::Screen::width(), engine::Screen::height());
    const auto& T = App::CSI->ScrMinResMQ;
    // A settings file with fewer thresholds offers the lowest quality only.
    if (T.size() < 3)
        return 1;
    if (m >= T[2])
        return 7;
    if (m >= T[1])
        return 5;
    if (m < T[0])
        return 1;
    return 3;
}

int CalcDeviceMovieQuality(const std::optional<std::vector<std::string>>& HQVids) {
    const UserChoices choices = App::US ? App::US->UC : UserChoices{};
    int q = DeviceMaxMovieQuality();
    if (q >= 3 && choices.LowResVideos)
        q -= 2;
    if (!HQVids || !choices.HQVideos || static_cast<std::size_t>(q) >= HQVids->size())
        return q;
    const std::string& entry = (*HQVids)[static_cast<std::size_t>(q)];
    int digit = 0;
    const auto [end, ec] = std::from_chars(entry.data(), entry.data() + entry.size(), digit);
    // An entry that is not a number names no variant.
    if (entry.empty() || ec != std::errc() || end != entry.data() + entry.size())
        return q;
    return q + 10 * digit;
}

}  // namespace ZRF::X
