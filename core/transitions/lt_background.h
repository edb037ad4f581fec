#pragma once
// The background under the iris mask. Below a mask scale of 0.1 it grows against the mask's
// scale, so it keeps the size it has at 0.1 while the iris closes further.
#include "engine/core/behaviour.h"

class LTBackGround : public engine::Behaviour {
  public:
    engine::Object* MaskTransform = nullptr;

    void Update() override;
};
