#pragma once
// The magnifying glass: a round lens the player opens during play, drags over the first
// half of the picture, resizes by a handle and turns a knob on to change the enlargement;
// a twin lens shows the same place in the other half. A short tap inside a lens is turned
// back into the point of the unenlarged picture under it and tested as a tap. Opening and
// closing "pop" (radii and amount tween from and to small values); the glass's uses and
// their time are counted in its record for the game log. The lens is drawn by the
// magnifier shader control; the lens objects are made by the scene's maker.
#include "engine/core/behaviour.h"
#include "engine/gfx/line_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tween.h"

#include <functional>
#include <memory>

struct MagnGlProperties;
class MagnifyingGlassShaderControl;
class GameDisplay;
class DragMagGLMagnification;

// The parts of one lens object, as the scene's maker makes them.
struct MagnLens {
    engine::Ref<engine::ui::RectTransform> Circle;  // the lens, placed by its centre
    engine::Ref<engine::ui::Image> CircleSprite;    // the ring ("MagnifyGlassSurround")
    engine::Ref<engine::LineRenderer> RingLine;     // its outline, without a ring picture
    engine::Ref<DragMagGLMagnification> Knob;
};

class MagnGlassControl : public engine::Behaviour {
  public:
    MagnLens MGCircle;
    MagnLens MGCircleClone;
    // Makes a lens under the parent: the scene's set-up (the twin is made at start).
    std::function<MagnLens(engine::Object* parent, bool twin)> MakeLens;
    engine::Ref<MagnifyingGlassShaderControl> MGShader;
    engine::Ref<engine::ui::RectTransform> MGLeftMask, MGRightMask;
    engine::Ref<GameDisplay> GD;

    bool useMagnifyingGlass = false;
    std::shared_ptr<MagnGlProperties> MgGlProp;
    float m_InitialAmount = 0.5f;
    float m_InitialRadiusX = 0.15f, m_InitialRadiusY = 0.15f;
    float m_SmallScrRadiusRat = 1.25f;
    float CircleRat2 = 1.12f;
    float PopDuration = 0.4f;
    float PopStartRadius = 0.05f;
    float PopStartZoom = 0.01f;
    engine::ui::Ease PopOutEase = engine::ui::Ease::OutBounce;
    engine::ui::Ease PopInEase = engine::ui::Ease::OutBounce;
    bool InPop = false;
    bool Init = false;
    bool LastuseMagnifyingGlass = false;

    MagnGlassControl();

    void SwitchMagnifyGlass();
    void SwitchMagnifyGlassOff();
    void HideMagnGlass();
    void ScrResChged();
    void SwitchComponments();
    void SwitchComponments(bool on);
    // The radius limits of the layout (and the screen's and video's sizes).
    void CheckMgGlProp();

    void Start() override;
    void Update() override;

  private:
    void InitLens();
    void PopOpen();
    void PopClose();
    void Redraw();
    engine::ui::Tween radiusX_, radiusY_, amount_;
};
