/*
 * Each Update adds a frame to two counters, one for the running display and one for the whole
 * scene, and a rate is a counter divided by the real time since its own start instant. When the
 * warm-up ends, both counters and both instants restart together. After that the display interval
 * restarts with each value shown, while the scene count runs on.
 */
#include "core/ui/frame_rate_script.h"

#include "core/app/app.h"
#include "engine/core/time.h"

#include <fmt/format.h>

namespace {

double MillisSince(FrameRateScript::TimePoint start) {
    return static_cast<double>((FrameRateScript::Now() - start).count()) / 1000.0;
}

}  // namespace

FrameRateScript::FrameRateScript() : AvgStartTime(Now()), StartTime(AvgStartTime) {}

FrameRateScript::TimePoint FrameRateScript::Now() {
    return TimePoint(engine::Time::realMicros());
}

void FrameRateScript::Reset() {
    TotalFrameNoCount = 0;
    StartTime = AvgStartTime = Now();
}

float FrameRateScript::GetWholeSceneAvgFrameRate() const {
    if (TotalFrameNoCount == 0)
        return 0;
    const double ms = MillisSince(StartTime);
    if (ms <= 0)
        return 0;
    return static_cast<float>(TotalFrameNoCount * 1000.0 / ms);
}

void FrameRateScript::Awake() {
    CollectData = App::CSI && App::CSI->SaveFrameRates;
    CollectAvgData = App::CSI && App::CSI->DevMode;
}

void FrameRateScript::Update() {
    if (!CollectData)
        return;
    ++FrameNoCount;
    ++TotalFrameNoCount;

    // The wait runs from StartTime, so a Reset during it begins the wait again; a later Reset
    // brings no second wait.
    if (!StartCollecting && MillisSince(StartTime) > StartWaitSecs * 1000.0) {
        TotalFrameNoCount = 0;
        FrameNoCount = 0;
        StartTime = AvgStartTime = Now();
        StartCollecting = true;
    }

    if (!CollectAvgData || !StartCollecting)
        return;
    const double ms = MillisSince(AvgStartTime);
    // Both bounds must be met: at 5 frames a second the tenth frame comes at 2000 ms, and 10 *
    // 1000 / 2000 shows 5.
    if (FrameNoCount >= FrameNoAvgCount && ms > 1000) {
        if (auto* label = FRtext.get())
            label->text = fmt::format("{}", static_cast<float>(FrameNoCount * 1000.0 / ms));
        AvgStartTime = Now();
        FrameNoCount = 0;
    }
}
