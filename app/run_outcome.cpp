/*
 * Names what a run ended in, the most telling cause first: a reported error wins however the run
 * stopped, while an unfinished start-up counts only when the frame limit ended it.
 */
#include "app/run_outcome.h"

#include "account/login_update.h"
#include "core/boot/bootup_scene.h"
#include "core/dialogs/error_report.h"
#include "engine/core/scene.h"

#include <fmt/format.h>

namespace zarvo {

std::string EndFailure(bool framesRanOut) {
    if (std::string error = ErrorReport::AtEnd(); !error.empty())
        return error;
    if (!framesRanOut)
        return {};
    // Still in the boot scene, or the sign-in still on its way (not waiting for the player).
    if (engine::FindFirst<BootupScene>() && !engine::FindFirst<LoginUpdate>())
        return "the start-up did not finish (Bootup)";
    if (auto* login = engine::FindFirst<LoginUpdate>();
        login && login->Initialised() != LUProgressStatus::RunningMenu) {
        // Waiting alone does not tell which step is stuck, so the status of the step waited on is
        // reported in its place.
        const LUProgressStatus s = login->Initialised() == LUProgressStatus::Waiting
                                       ? login->WaitProcessStatus
                                       : login->Initialised();
        return fmt::format("the sign-in did not finish ({})", LUProgressStatusName(s));
    }
    return {};
}

}  // namespace zarvo
