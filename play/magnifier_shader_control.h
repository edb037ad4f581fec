#pragma once
// Draws the magnifying glass and the pinch zoom through the engine's magnifier screen
// effect: once per rendered frame it picks the pass and writes both circles' parameters
// ("_SimpleAmount1/2", "_SimpleCenterRadial1/2"). Enabled while the glass or the zoom is
// on, so the effect costs nothing otherwise. One of the two runners (fast or normal, as the
// settings choose) asks it for the frame's parameters; both draw through the same effect
// here, the engine having one full-screen effect path.
#include "engine/core/behaviour.h"
#include "engine/gfx/image_effect.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

#include <memory>

struct MagnGlProperties;
class MagnGlassShaderRunnerFast;
class MagnGlassShaderRunnerNorm;

class MagnifyingGlassShaderControl : public engine::Behaviour {
  public:
    MagnifyingGlassShaderControl();

    std::shared_ptr<MagnGlProperties> MgGlProp;
    std::shared_ptr<MagnGlProperties> ZoomMgGlProp;
    // The record of this frame: the lens's taps pass it on.
    std::shared_ptr<MagnGlProperties> UseMgGlProp;
    bool UsePinchZooom = true;
    bool useMagnifyingGlass = true;
    // The lens's ring sprite, whose on-screen size gives the circles' radius.
    engine::Ref<engine::ui::Image> MGCircle;
    engine::Ref<engine::ui::RectTransform> RT;
    engine::Ref<engine::ui::Image> SR;
    float Scale = 0.48f;
    float r = 0, ry = 0;
    float X = 0, Y = 0;
    int ind = 0;
    int pass = 1;
    engine::Ref<MagnGlassShaderRunnerFast> Fast;
    engine::Ref<MagnGlassShaderRunnerNorm> Norm;

    // The engine's effect this control writes.
    const std::shared_ptr<engine::ImageEffect>& effect() const { return effect_; }

    void SetShaderRunner();
    // Chooses the pass and writes both circles for this frame; returns the pass.
    int SetMagnGlassShader();
    void SetCircle(int id, float cx, float cy, float Rx, float Ry, bool IsMirror);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void FindRunners();
    std::shared_ptr<engine::ImageEffect> effect_;
};
