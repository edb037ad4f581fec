#pragma once
// Decoration components of the play scene's set-up, independent of the markers: a turning
// background, a test object moved by the arrow keys with a frame counter, and a start log.
#include "engine/core/behaviour.h"
#include "engine/ui/label.h"

class background : public engine::Behaviour {
  public:
    float RotateAmount = 3;  // degrees per second about z
    bool Rotate = true;
    void Update() override;
};

class hexagon : public engine::Behaviour {
  public:
    float moveSpeed = 2;  // units per second
    engine::Ref<engine::ui::Label> Text;
    void Start() override;
    void Update() override;

  private:
    long counter_ = 0;
};

class infotext : public engine::Behaviour {
  public:
    void Start() override;
};
