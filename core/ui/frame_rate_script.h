#pragma once
// The frame-rate meter of a scene. It counts frames to give the scene's average frame rate,
// which the played-game and device-test records carry, and in developer mode shows a running
// rate on screen. The first StartWaitSecs seconds of a scene (loading, first allocations) are
// left out of the average, so the figure describes steady play.
//
// Instants are read from the engine's real clock (engine::Time, unscaled), never the wall
// clock: a paused game (time scale 0) still measures real frames, and on the virtual clock of
// tests every run gives the same figures.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/label.h"

#include <chrono>

class FrameRateScript : public engine::Behaviour {
  public:
    // An instant on the engine's real clock: the time since start-up.
    using TimePoint = std::chrono::microseconds;

    // Where the running rate is shown; optional, set by the scene.
    engine::Ref<engine::ui::Label> FRtext;
    // Frames needed in an interval before a running value is shown.
    int FrameNoAvgCount = 10;
    int FrameNoCount = 0;       // frames of the current display interval
    int TotalFrameNoCount = 0;  // frames since StartTime
    TimePoint AvgStartTime;     // start of the current display interval
    TimePoint StartTime;        // start of the whole-scene count
    // Counting is on (CSI.SaveFrameRates) and the running display is on (CSI.DevMode), both
    // read when the component wakes up.
    bool CollectData = false;
    bool CollectAvgData = false;
    // Seconds after the component is made before the statistics restart.
    int StartWaitSecs = 3;
    bool StartCollecting = false;

    FrameRateScript();

    // A new whole-scene count from now (a device test measures a screen this way).
    void Reset();
    // Frames per second since StartTime; 0 when no frame was counted.
    float GetWholeSceneAvgFrameRate() const;

    void Awake() override;
    void Update() override;

    // The engine's real time now.
    static TimePoint Now();
};
