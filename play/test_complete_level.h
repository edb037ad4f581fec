#pragma once
// Plays a level by itself for testing: after a delay, once per interval, it taps near a
// difference not found yet, through the normal tap test, until the controller stops it
// (the level is won). The spread makes some taps misses, so the tap penalty is exercised.
#include "engine/core/behaviour.h"

#include <memory>

class scr;
struct levelobj;

class TestCompleteLevel : public engine::Behaviour {
  public:
    int StartDelay = 5;
    float IntervalDelay = 1;
    float extrarandom = 1.3f;
    bool StartComplete = false;
    // Taps the required differences before the bonus ones: a level run alone that plays
    // itself shows its required differences found (a bonus find alone can reach the score).
    bool RequiredFirst = false;
    std::shared_ptr<levelobj> level;
    engine::Ref<scr> SCR;

    void SetupTest(std::shared_ptr<levelobj> Level);
    // One test tap; false when no difference was free at the frame.
    bool ClickTracker();

    void Awake() override;

  private:
    engine::Routine Run();
};
