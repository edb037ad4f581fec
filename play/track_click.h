#pragma once
// The tap surface of the play scene: a screen-covering element on the play canvas that
// turns a short press into a tap and hands it, at the end of the frame, to the play
// controller's tap test, unless a control of the play screen was pressed at the same
// moment. A long press, or a press while more than one finger touches, is no tap.
//
// It also owns zoom mode (track_click_zoom.cpp): both halves of the picture enlarged at
// once by a two-finger pinch, the mouse wheel or the single-tap magnifier button, panned by
// dragging, drawn through the magnifier effect's pinch passes. Taps while zoomed are turned
// back into unzoomed screen points before the tap test.
#include "engine/core/behaviour.h"
#include "engine/core/clock.h"
#include "engine/core/math.h"
#include "engine/ui/pointer_handler.h"

#include <chrono>
#include <memory>

class scr;
class GameDisplay;
class MagnifyingGlassShaderControl;
struct MagnGlProperties;

class TrackClick : public engine::Behaviour, public engine::ui::PointerHandler {
  public:
    enum class ScreenShape { Normal = 0, Width = 1, High = 2 };
    static constexpr float kNoPosition = -12345;

    bool AllowZoom = true;
    bool IsZoomMode = false;
    float ZoomMagn = 1;
    float MIN_SCALE = 1, MAXSCALE = 8;
    engine::Vec2 ZoomMid{0, 0};
    engine::Vec2 curDist{0, 0}, prevDist{0, 0};
    bool InZoomPinch = false;
    engine::Vec2 ZoomPinchStartPosition{kNoPosition, kNoPosition};
    float ZoomStartMagn = 1, ZoomStartDist = 0;
    engine::Vec2 _startPosition{0, 0};
    engine::Vec2 _startOffSet{0, 0};
    engine::Clock::time_point StartClickTime = engine::Clock::Now();
    bool beingDragged = false;
    engine::Vec3 MousePosition{0, 0, 0};
    ScreenShape ScrShp = ScreenShape::Normal;
    float MinScreenSizeZoomf = 1;
    engine::Clock::time_point OtherThingClickedStart =
        engine::Clock::Now() - std::chrono::hours(24 * 365);
    float OtherThingClickedIntervalSecs = 0.1f;
    bool MagSetup = false;
    engine::Ref<MagnifyingGlassShaderControl> MGShader;
    std::shared_ptr<MagnGlProperties> MGLP;
    engine::Ref<GameDisplay> GD;
    engine::Ref<scr> SCR;

    TrackClick();

    // A control of the play screen was pressed now: a tap handed over just after is dropped.
    void OtherThingClicked() { OtherThingClickedStart = engine::Clock::Now(); }
    bool WasOtherThingClickedFirst() const;
    // One step of the single-tap magnifier button: ZoomAmt added to the magnification.
    void SetSngZoomClick(float ZoomAmt);
    // Leaves zoom mode (the event "LEVELCLOSEUNZOOM").
    void ZoomOut();
    // A screen point of the zoomed view as an unzoomed one; with UseClickPos in the half it
    // was in, else in the first half.
    engine::Vec2 ZoomPosition(engine::Vec2 mP, bool UseClickPos, float Z) const;
    void ZoomPinch(engine::Vec2 ZMP, engine::Vec2 mP, float ZoomChangeAmt);
    float MinScreenSizeZoom();
    engine::Vec2 GetFinalMagProperties(engine::Vec2 Pos, float Z) const;
    void SetOffSet(float Z);
    void SetUpMagProperties(bool On);
    void CheckZoomEnded();
    void InitMagShaderProperties();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const engine::ui::PointerEventData& e) override;
    void OnDrag(const engine::ui::PointerEventData& e) override;
    void OnPointerUp(const engine::ui::PointerEventData& e) override;

  private:
    void PressStart(engine::Vec2 position);
    void checkForMultiTouch();
    bool GlassInUse() const;
    engine::Vec2 ConvertVectorToLeftSide(engine::Vec2 mP) const;
    void SetMagProperties(engine::Vec2 Pos);
    void SetZoomAmount(float Z);
    engine::Routine HandleButtonDown(engine::Vec2 ScreenClickLoc, bool MagnGlassUsed,
                                     std::shared_ptr<MagnGlProperties> MgGlProp);
    // The scene's shader control and play display, looked up once: when the surface starts,
    // or at the first zoom when that comes first (the surface's object is off until play).
    void BindCompanions();
    bool bound_ = false;
    bool listening_ = false;
};
