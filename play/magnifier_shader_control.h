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

// What both forms of the control share: the records of the glass and the zoom, the ring
// whose size gives the circles' radius, and the writing of one frame's pass and circles.
class MagnifierShaderParams {
  public:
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
    // The ring's on-screen width (a working value).
    float w = 0;

    // The engine's effect the control writes.
    const std::shared_ptr<engine::ImageEffect>& effect() const { return effect_; }
    // Writes "_SimpleAmount" + (id + 1) and "_SimpleCenterRadial" + (id + 1).
    void SetCircle(int id, float cx, float cy, float Rx, float Ry, bool IsMirror);

  protected:
    MagnifierShaderParams();
    struct Frame {
        int pass = 1;
        float X = 0, Y = 0;  // the second circle's centre, in screen fractions
    };
    // The glass's passes (4 mirrored, else 1) or the zoom's (2 side by side, else 3), 1
    // when neither is on; both circles written.
    Frame WriteFrame();
    void TakeRing();
    std::shared_ptr<engine::ImageEffect> effect_;
};

class MagnifyingGlassShaderControl : public engine::Behaviour, public MagnifierShaderParams {
  public:
    float X = 0, Y = 0;
    int ind = 0;
    int pass = 1;
    engine::Ref<MagnGlassShaderRunnerFast> Fast;
    engine::Ref<MagnGlassShaderRunnerNorm> Norm;

    void SetShaderRunner();
    // Chooses the pass and writes both circles for this frame; returns the pass.
    int SetMagnGlassShader();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void FindRunners();
};

// The earlier single-component form of the control, for scenes that still carry it: no
// runners; each frame it writes the pass and circles itself and sets the effect's pass.
class OldMagnifyingGlassShaderControl : public engine::Behaviour, public MagnifierShaderParams {
  public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;
};
