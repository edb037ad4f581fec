#pragma once
// The two ways the magnifier control's frame reaches the screen, chosen by the settings
// (UseFastPinchZoomShader, TestSomethingMode). Each rendered frame the enabled runner asks
// the control for the pass and parameters and hands them to the engine's screen effect.
#include "engine/core/behaviour.h"

class MagnifyingGlassShaderControl;

class MagnGlassShaderRunnerFast : public engine::Behaviour {
  public:
    engine::Ref<MagnifyingGlassShaderControl> MGSC;
    int dummy = 0;
    void LateUpdate() override;
    void OnEnable() override { dummy = 1; }
    void OnDisable() override { dummy = 0; }
};

class MagnGlassShaderRunnerNorm : public engine::Behaviour {
  public:
    engine::Ref<MagnifyingGlassShaderControl> MGSC;
    void LateUpdate() override;
};
