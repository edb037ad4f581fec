#pragma once
// The developer gesture: a circle drawn with one finger (or the mouse button held) opens the
// developer options dialog, for a player with setup access or in the editor; for everybody
// else no input is sampled.
//
// A stroke is a circle when its path is longer than a quarter of the screen's width plus
// height while it ends within an eighth of that from its start, and it never turns by more
// than 90 degrees between two samples (a reversal starts again).
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

#include <vector>

class GestureControl : public engine::Behaviour {
  public:
    int numOfCircleToShow = 1;
    std::vector<engine::Vec2> gestureDetector;
    engine::Vec2 gestureSum{0, 0};
    float gestureLength = 0;
    int gestureCount = 0;

    void Update() override;
    // Shows the dialog when a gesture is done and access still holds.
    void UpdateCore();
    // Samples this frame's input and tests the path.
    bool isGestureDone();
    // Setup access of the player, or the editor.
    static bool Allowed();

  private:
    void Sample();
    bool Test();
    void Restart();
};
