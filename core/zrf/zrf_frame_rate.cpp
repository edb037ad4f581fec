#include "core/zrf/zrf_frame_rate.h"

#include "core/app/app.h"
#include "core/zrf/zrf_options.h"
#include "engine/core/device.h"
#include "engine/core/log.h"

#include <algorithm>

namespace ZRF::X {

void SetScreenFrameRate() {
    using engine::RenderSettings;
    // The player's choice as stored, whether or not the settings offer it.
    const bool powerSave = App::US && App::US->UC.PowerSave;
    const int R = powerSave ? 30 : App::CSI->TargetFrameRate;
    if (!App::CSI->DevMode) {
        SetDefaultScreenFrameRate();
    } else if (App::TestMode) {
        RenderSettings::SetTargetFrameRate(-1);
        RenderSettings::SetVSyncCount(1);
    } else if (R > 10) {
        RenderSettings::SetTargetFrameRate(R);
        RenderSettings::SetVSyncCount(0);
    } else if (R >= 0 && R <= 2) {
        RenderSettings::SetVSyncCount(R);
    } else if (R == -1) {
        RenderSettings::SetTargetFrameRate(-1);
    } else {
        SetDefaultScreenFrameRate();
    }
    SetQualityLevel();
}

void SetDefaultScreenFrameRate() {
    using engine::RenderSettings;
    if (IsPowerSavingUserSelected()) {
        RenderSettings::SetVSyncCount(0);
        RenderSettings::SetTargetFrameRate(30);
    } else {
        RenderSettings::SetVSyncCount(1);
        RenderSettings::SetTargetFrameRate(-1);
    }
}

void SetQualityLevel() {
    int level = 0;
    if (IsPowerSavingUserSelected()) {
        App::CSI->ImagePoolClearforGame = true;
    } else {
        App::CSI->ImagePoolClearforGame = false;
        level = App::CSI->DefQualityLevel;
    }
    const int last = static_cast<int>(engine::RenderSettings::qualityNames().size()) - 1;
    level = std::clamp(level, 0, std::max(last, 0));
    engine::RenderSettings::SetQualityLevel(level, true);
    engine::Log::Info("SetQualityLevel {}", level);
}

}  // namespace ZRF::X
