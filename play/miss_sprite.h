#pragma once
// A miss marker: shown where a tap missed, it moves with the scene's own motion (the
// scene-motion tracker 0), spins or flips while it shrinks or grows, and goes after
// SecondsOnScreen. Each player has a ring of five, reused oldest first.
#include "engine/core/behaviour.h"
#include "engine/core/clock.h"
#include "engine/core/math.h"
#include "engine/ui/image.h"

#include <string>

class ChgSpriteTransform;

class MissSprite : public engine::Behaviour {
  public:
    float SecondsOnScreen = 1;
    engine::Color StartColour{0.9f, 0, 0, 0.7f};
    engine::Color EndColour{0.1f, 0, 0, 0.7f};
    // The tap's track-screen position relative to the scene-motion tracker.
    int HDPosX = 0, HDPosY = 0;
    engine::Clock::time_point StartTime = engine::Clock::Now();
    bool IsActive = false;
    int CurrentStepNumber = 0;
    std::string MaxMissSprite = "miss-cross-large";
    std::string MinMissSprite = "miss-cross-small";
    std::string MaxDoTellSprite = "miss-lock-large";
    std::string MinDoTellSprite = "miss-lock-small";
    engine::Ref<engine::ui::Image> SpriteIm;
    engine::Ref<ChgSpriteTransform> CST;

    // Shows the marker for a miss at (x, y); UseNotTell marks a tap while locked.
    void SetActive(int x, int y, bool active, int StepNumber, bool UseNotTell);
    // The colour of a step of a burst: StartColour to EndColour over TapPenCount - 1 steps.
    static engine::Color StepColour(engine::Color start, engine::Color end, int step,
                                    int TapPenCount, bool interpolateAlpha);

    void Awake() override;
    void Update() override;

  private:
    void Place();
};
