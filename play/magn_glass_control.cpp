/*
 * Opens, closes and redraws the magnifying glass around one shared record, MgGlProp, which the
 * shader control and the handles use too. A switch turns the parts on and starts the pop tweens,
 * which write the radii and the amount into the record. Update then places the lens and its twin
 * from the record whenever it changed or a pop is running. InPop makes the public open and close
 * calls do nothing until the last tween ends, and on closing the parts stay on until then.
 */
#include "play/magn_glass_control.h"

#include "core/app/app.h"
#include "core/sound/music_player.h"
#include "core/zrf/zrf_screen.h"
#include "engine/core/object.h"
#include "engine/ui/tweens.h"
#include "play/draw_objects.h"
#include "play/game_display.h"
#include "play/game_log.h"
#include "play/magn_gl_properties.h"
#include "play/magn_glass_handles.h"
#include "play/magnifier_shader_control.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

float W() {
    return static_cast<float>(DrawObjects::sw);
}
float H() {
    return static_cast<float>(DrawObjects::sh);
}

// Puts a lens element's centre on a screen point (its parent counts in screen pixels).
void PlaceCentre(engine::ui::RectTransform* lens, engine::Vec2 screen) {
    if (!lens)
        return;
    // With both anchors on the parent's bottom left corner and the pivot in the middle, the
    // anchored position is the centre's distance from that corner: screen x 700 in a parent
    // starting at 500 gives 200.
    lens->anchorMin = lens->anchorMax = {0, 0};
    lens->pivot = {0.5f, 0.5f};
    engine::Object* parent = lens->object()->parent();
    const engine::ui::RectTransform* prt = parent ? engine::ui::RectOf(parent) : nullptr;
    const engine::Vec2 origin = prt ? prt->screenRect().min() : engine::Vec2{0, 0};
    lens->SetAnchoredPosition(screen - origin);
}

// An outline just inside the ring's rectangle, about the element's centre.
void DrawRing(engine::LineRenderer& line, engine::Vec2 radius) {
    constexpr int kPoints = 48;
    std::vector<engine::Vec3> points;
    points.reserve(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        const double t = 2 * std::numbers::pi * i / kPoints;
        points.push_back({radius.x * static_cast<float>(std::cos(t)),
                          radius.y * static_cast<float>(std::sin(t)), 0});
    }
    // The points stop one step, 7.5 degrees, short of a full turn; loop closes that gap.
    line.loop = true;
    line.SetPositions(std::move(points));
}

}  // namespace

MagnGlassControl::MagnGlassControl() : MgGlProp(std::make_shared<MagnGlProperties>()) {}

void MagnGlassControl::Start() {
    if (MGShader)
        MGShader->MgGlProp = MgGlProp;
    if (MakeLens && !MGCircleClone.Circle && MGRightMask)
        MGCircleClone = MakeLens(MGRightMask->object(), true);
    // Play starts with the glass closed; closing a closed glass does nothing (no sound,
    // no time counted).
    useMagnifyingGlass = false;
    SwitchComponments(false);
}

void MagnGlassControl::SwitchMagnifyGlass() {
    if (InPop)
        return;
    // Counted before the switch, which sets useMagnifyingGlass and would make an opening look like
    // a closing.
    if (!useMagnifyingGlass && App::GL)
        ++App::GL->OpenMagnGlassCount;
    SwitchComponments();
}

void MagnGlassControl::SwitchMagnifyGlassOff() {
    if (useMagnifyingGlass && !InPop)
        SwitchComponments();
}

void MagnGlassControl::HideMagnGlass() {
    // While the pinch zoom has the shader control, nothing is closed and LastuseMagnifyingGlass
    // keeps its earlier value.
    if (MGShader && MGShader->UsePinchZooom && MGShader->isActiveAndEnabled())
        return;
    LastuseMagnifyingGlass = useMagnifyingGlass;
    // A closed glass stays closed: no closing sound and no closed time added.
    if (useMagnifyingGlass && !InPop)
        SwitchComponments();
}

void MagnGlassControl::ScrResChged() {
    if (!useMagnifyingGlass)
        return;
    // The lens's holders fill their half masks, which the mask panels place over the
    // halves of the picture on every screen change: they need no moving here.
    MgGlProp->CalcOffset();
    MgGlProp->Changed = true;
}

void MagnGlassControl::SwitchComponments() {
    if (MGShader)
        MGShader->UsePinchZooom = false;
    if (useMagnifyingGlass) {
        MusicPlayer::PlayGameMusic("MagClose");
        if (GD)
            GD->TurnOnOffSngMagCanvas(false, true);
        // This only starts the tweens: useMagnifyingGlass stays true and the parts stay on until
        // their completion, so the shrinking can be seen.
        PopClose();
        if (GD)
            GD->TurnOnOffLightsCanvas(true);
        return;
    }
    MusicPlayer::PlayGameMusic("MagOpen");
    useMagnifyingGlass = true;
    // The first opening fills in the radii, amount and place; later ones keep what the player
    // left. It has to come before PopOpen, which takes the record's values as its targets.
    if (!Init) {
        InitLens();
        ScrResChged();
    }
    SwitchComponments(true);
    PopOpen();
    if (GD) {
        GD->TurnOnOffSngMagCanvas(true, true);
        GD->TurnOnOffLightsCanvas(false);
    }
}

void MagnGlassControl::SwitchComponments(bool on) {
    if (on) {
        MgGlProp->StartZoomTime = engine::Clock::Now();
        ++MgGlProp->ZoomCount;
    } else if (Init) {
        // Before the first opening there is no use to count.
        MgGlProp->TotalZoomTime += MgGlProp->CurrentZoomTime();
        // Restarting the clock keeps a second call with false from adding the same stretch again:
        // opened at 10 s and off at 14 s adds 4 s once.
        MgGlProp->StartZoomTime = engine::Clock::Now();
    }
    if (MGShader) {
        MGShader->UsePinchZooom = false;
        MGShader->useMagnifyingGlass = on;
        MGShader->SetEnabled(on);
    }
    for (const MagnLens* lens : {&MGCircle, &MGCircleClone})
        if (lens->Circle)
            lens->Circle->object()->SetActive(on);
    if (on)
        MgGlProp->Changed = true;
}

void MagnGlassControl::InitLens() {
    DrawObjects::SetCalcs();
    const float ratio = ZRF::X::ScreenDiameterInches() < 9 ? m_SmallScrRadiusRat : 1;
    const float VW = DrawObjects::VidWidthScreen(), VH = DrawObjects::VidHeightScreen();
    MgGlProp->m_Amount = m_InitialAmount;
    // The radii are fractions of different lengths, so the height over width factor makes the lens
    // start round: with a picture filling 1200 x 900 and a ratio of 1, 0.1125 of the width and
    // 0.15 of the height are both 135 pixels. The limits applied below can still change that.
    MgGlProp->m_RadiusX = ratio * m_InitialRadiusX * (VW > 0 ? VH / VW : 1);
    MgGlProp->m_RadiusY = ratio * m_InitialRadiusY;
    // SetInit must run before CheckMgGlProp, since the limits depend on the Type it sets.
    MgGlProp->SetInit(false);
    CheckMgGlProp();
    MgGlProp->Changed = true;
    Init = true;
}

void MagnGlassControl::CheckMgGlProp() {
    DrawObjects::SetCalcs();
    const float wx = DrawObjects::VidWidthScreen() / W(), hy = DrawObjects::VidHeightScreen() / H();
    const bool vert = MgGlProp->Type == LevelType::Vert;
    // The limits scale with the picture's share of the screen: side by side, a picture 800 wide on
    // a screen of 1000 allows 0.08 to 0.16. The tighter upper limit is on the axis along which the
    // picture is split in two.
    MgGlProp->m_RadiusX = std::clamp(MgGlProp->m_RadiusX, 0.1f * wx, (vert ? 0.35f : 0.2f) * wx);
    MgGlProp->m_RadiusY = std::clamp(MgGlProp->m_RadiusY, 0.1f * hy, (vert ? 0.2f : 0.35f) * hy);
}

void MagnGlassControl::PopOpen() {
    namespace tw = engine::ui::tween;
    InPop = true;
    // The full values are read before the record drops to the small starting ones, as they are the
    // tweens' targets.
    const float rx = MgGlProp->m_RadiusX, ryv = MgGlProp->m_RadiusY, a = MgGlProp->m_Amount;
    MgGlProp->m_RadiusX = MgGlProp->m_RadiusY = PopStartRadius;
    MgGlProp->m_Amount = PopStartZoom;
    // The lambdas hold their own share of the record, so it lives at least as long as they do.
    auto prop = MgGlProp;
    radiusX_ = tw::Float([prop] { return prop->m_RadiusX; },
                         [prop](float v) { prop->m_RadiusX = v; }, rx, PopDuration);
    radiusX_.SetEase(PopOutEase).SetLink(object());
    radiusY_ = tw::Float([prop] { return prop->m_RadiusY; },
                         [prop](float v) { prop->m_RadiusY = v; }, ryv, PopDuration);
    radiusY_.SetEase(PopOutEase).SetLink(object());
    // Runs 0.01 s longer than the radii, so that InPop is cleared only after they have arrived; by
    // default that is 0.41 s against 0.4 s.
    amount_ = tw::Float([prop] { return prop->m_Amount; }, [prop](float v) { prop->m_Amount = v; },
                        a, PopDuration + 0.01);
    amount_.SetEase(PopOutEase).SetLink(object()).OnComplete([this] { InPop = false; });
}

void MagnGlassControl::PopClose() {
    namespace tw = engine::ui::tween;
    InPop = true;
    // Kept for the completion below, because the tweens overwrite the record.
    const float rx = MgGlProp->m_RadiusX, ryv = MgGlProp->m_RadiusY, a = MgGlProp->m_Amount;
    auto prop = MgGlProp;
    radiusX_ = tw::Float([prop] { return prop->m_RadiusX; },
                         [prop](float v) { prop->m_RadiusX = v; }, PopStartRadius, PopDuration);
    radiusX_.SetEase(PopInEase).SetLink(object());
    radiusY_ = tw::Float([prop] { return prop->m_RadiusY; },
                         [prop](float v) { prop->m_RadiusY = v; }, PopStartRadius, PopDuration);
    radiusY_.SetEase(PopInEase).SetLink(object());
    amount_ = tw::Float([prop] { return prop->m_Amount; }, [prop](float v) { prop->m_Amount = v; },
                        PopStartZoom, PopDuration + 0.01);
    amount_.SetEase(PopInEase).SetLink(object()).OnComplete([this, rx, ryv, a] {
        // Puts the open size and amount back once the lens has shrunk. Without this the next
        // PopOpen would take the small closing values as its targets, and the glass would stay
        // tiny.
        MgGlProp->m_RadiusX = rx;
        MgGlProp->m_RadiusY = ryv;
        MgGlProp->m_Amount = a;
        useMagnifyingGlass = false;
        SwitchComponments(false);
        InPop = false;
    });
}

void MagnGlassControl::Update() {
    // The tweens write the record without setting Changed, so a pop has to redraw on InPop alone.
    if (useMagnifyingGlass && (MgGlProp->Changed || InPop))
        Redraw();
}

void MagnGlassControl::Redraw() {
    DrawObjects::SetCalcs();
    MagnGlProperties& p = *MgGlProp;
    // In a mirrored level the twin's distance depends on where the lens is, so it is worked out
    // again for each redraw: on a screen 1000 wide a lens at 300 gets an offset of 400 and a twin
    // at 700.
    if (p.UseMirror && p.Type == LevelType::Horz)
        p.Offset = {W() - 2 * p.m_MouseX, 0, 0};
    // The record holds radii, so they are doubled, and CircleRat2 makes the ring a little larger:
    // 0.1 of a 1000 pixel width is a diameter of 200 and a ring of 224.
    const engine::Vec2 ring{CircleRat2 * p.m_RadiusX * 2 * W(), CircleRat2 * p.m_RadiusY * 2 * H()};
    const engine::Vec2 centre{p.m_MouseX, p.m_MouseY};
    const engine::Vec2 twin{p.m_MouseX + p.Offset.x, p.m_MouseY + p.Offset.y};
    for (auto [lens, at] : {std::pair{&MGCircle, centre}, {&MGCircleClone, twin}}) {
        // The ring fills its lens element.
        if (lens->Circle) {
            lens->Circle->sizeDelta = ring;
            PlaceCentre(lens->Circle.get(), at);
        }
        if (lens->Knob)
            lens->Knob->SetRotation(p.m_Amount);
        if (lens->RingLine)
            DrawRing(*lens->RingLine, ring * 0.5f);
    }
    // A pop starts below the smallest radius, so applying the limits during it would override the
    // tweened sizes.
    if (!InPop)
        CheckMgGlProp();
    p.Changed = false;
}
