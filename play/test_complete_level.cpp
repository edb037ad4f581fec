/*
 * Taps on a timer: SetupTest starts Run, which calls ClickTracker until StartComplete is cleared.
 */
#include "play/test_complete_level.h"

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "play/draw_objects.h"
#include "play/level_obj.h"
#include "play/scr.h"

#include <algorithm>

void TestCompleteLevel::Awake() {
    SCR = engine::FindFirst<scr>();
}

void TestCompleteLevel::SetupTest(std::shared_ptr<levelobj> Level) {
    StartComplete = true;
    level = std::move(Level);
    StartRoutine(Run());
}

engine::Routine TestCompleteLevel::Run() {
    co_await engine::Seconds(StartDelay);
    // The flag is tested only between waits, so clearing it takes effect when the current interval
    // ends.
    while (StartComplete) {
        ClickTracker();
        co_await engine::Seconds(IntervalDelay);
    }
}

// Also false without a controller or level. Run ignores the result and tries again after the next
// interval.
bool TestCompleteLevel::ClickTracker() {
    scr* controller = SCR.get();
    if (!controller || !level)
        return false;
    const int frame = controller->FrameCalc();
    const trackerobj* tracker = level->GetFreeTracker(frame, RequiredFirst);
    if (!tracker)
        return false;
    const float u = engine::Random::Value(), v = engine::Random::Value();
    // With extrarandom 1.3 and a width of 100, u = 1 moves the tap by 65, past the half width of
    // 50.
    float x = level->GetTrackerX(tracker->trackid, frame, false) +
              extrarandom * static_cast<float>(tracker->Width) * (u - 0.5f);
    float y = level->GetTrackerY(tracker->trackid, frame) +
              extrarandom * static_cast<float>(tracker->Height) * (v - 0.5f);
    // Within the first half of the level's own track screen, whatever its size and layout.
    x = std::clamp(x, 0.f, level->trackscrwidth);
    y = std::clamp(y, 0.f, level->trackscrheight);
    controller->HandleButtonDown(DrawObjects::ConvertHDtoScreen({x, y}), false, nullptr);
    return true;
}
