#include "core/zrf/zrf_movie_quality.h"

#include "core/app/app.h"

namespace ZRF::X {

int DeviceMaxMovieQuality() {
    return App::DeviceMaxMovieQuality();
}

int CalcDeviceMovieQuality(const std::optional<std::vector<std::string>>& HQVids) {
    return App::CalcDeviceMovieQuality(HQVids);
}

}  // namespace ZRF::X
