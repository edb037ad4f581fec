#pragma once
// The device test runner of the main-menu scene, as the game core sees it. The developer
// tools implement it (a subclass on the menu's scene object); callers find it with
// engine::FindFirst<TestSystem>() and do nothing when there is none.
#include "engine/core/behaviour.h"

class TestSystem : public engine::Behaviour {
  public:
    // Sets App::TestMode, logs "RunTestMode" and starts device test batch 1.
    virtual void RunTestMode() = 0;
    // Called by the menu's start-up while App::TestMode is set: records the test game that
    // has just returned, then runs the batch's next test or ends the batch.
    virtual void ReturnFromTest() = 0;
    // Ends a running batch at once (the developer options' "Cancel Test").
    virtual void CancelTestBatch() = 0;
};
