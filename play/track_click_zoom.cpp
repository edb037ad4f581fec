// Zoom mode of the tap surface: pinch, wheel, pan and the single-tap magnifier steps, the
// conversions between the zoomed view and the unzoomed screen, and entering and leaving.
// W/2 and H/2 are whole-number halves, as the zoomed view splits the screen.
#include "core/app/app.h"
#include "core/settings/current_settings.h"
#include "engine/core/input.h"
#include "play/draw_objects.h"
#include "play/game_display.h"
#include "play/magn_gl_properties.h"
#include "play/magnifier_shader_control.h"
#include "play/track_click.h"
#include "play/zoom_divide_line.h"

#include <algorithm>

namespace {

struct Geometry {
    float W, H, VW, VH, hw, hh;
};

Geometry Geo() {
    DrawObjects::SetCalcs();
    return {static_cast<float>(DrawObjects::sw),     static_cast<float>(DrawObjects::sh),
            DrawObjects::VidWidthScreen(),           DrawObjects::VidHeightScreen(),
            static_cast<float>(DrawObjects::sw / 2), static_cast<float>(DrawObjects::sh / 2)};
}

bool Ended(engine::TouchPhase p) {
    return p == engine::TouchPhase::Ended || p == engine::TouchPhase::Canceled;
}

}  // namespace

void TrackClick::InitMagShaderProperties() {
    if (MagSetup)
        return;
    MGLP->SetInit(true);
    MagSetup = true;
}

// Maps a screen point to the unzoomed point shown there. A point in the second half is folded onto
// the first, the view position is added and the sum is divided by Z: x 500 with m_MouseX 300 at
// zoom 2 gives 400. UseClickPos moves the result back to the half it came from; without it the
// result stays in first-half coordinates, as ZoomPinch expects.
engine::Vec2 TrackClick::ZoomPosition(engine::Vec2 mP, bool UseClickPos, float Z) const {
    const Geometry g = Geo();
    float ax = 0, ay = 0;
    bool mirrored = false;
    // The split follows m_Amount, not Z: with H 1000 and VH 800, y 700 folds to 200 while zoomed,
    // when a half is hh tall, and to 300 otherwise.
    const bool zoomed = MGLP->m_Amount != 0;
    if (MGLP->Type == LevelType::Vert && mP.y > g.hh) {
        if (zoomed) {
            ay = g.hh - (g.H - g.VH) * 0.5f;
            mP.y -= g.hh;
        } else {
            ay = g.VH * 0.5f;
            mP.y -= g.VH * 0.5f;
        }
    }
    if (MGLP->Type == LevelType::Horz && mP.x > g.hw) {
        if (MGLP->UseMirror) {
            mP.x = g.W - mP.x;
            mirrored = true;
        } else if (zoomed) {
            ax = g.hw - (g.W - g.VW) * 0.5f;
            mP.x -= g.hw;
        } else {
            ax = g.VW * 0.5f;
            mP.x -= g.VW * 0.5f;
        }
    }
    if (Z != MIN_SCALE)
        mP = (mP + engine::Vec2{MGLP->m_MouseX, MGLP->m_MouseY}) * (1 / Z);
    if (UseClickPos) {
        mP.x = mirrored ? g.W - mP.x : mP.x + ax;
        mP.y += ay;
    }
    return mP;
}

// For an unmirrored Horz level this takes off half the video width, not half the screen width;
// ZoomPinch makes up the difference.
engine::Vec2 TrackClick::ConvertVectorToLeftSide(engine::Vec2 mP) const {
    const Geometry g = Geo();
    if (MGLP->Type == LevelType::Vert && mP.y > g.hh)
        mP.y -= g.hh;
    else if (MGLP->Type == LevelType::Horz && mP.x > g.hw)
        mP.x = MGLP->UseMirror ? g.W - mP.x : mP.x - g.VW * 0.5f;
    return mP;
}

// Returns the lowest zoom at which the video covers the screen and stores it with ScrShp, both of
// which GetFinalMagProperties reads. A video 800 wide on a screen 1000 wide, with equal heights,
// gives 1.25 and Width.
float TrackClick::MinScreenSizeZoom() {
    const Geometry g = Geo();
    if (g.VW == g.W && g.VH == g.H)
        ScrShp = ScreenShape::Normal;
    else if (g.VW == g.W)
        ScrShp = ScreenShape::High;
    else
        ScrShp = ScreenShape::Width;
    MinScreenSizeZoomf = std::max(g.VW > 0 ? g.W / g.VW : 1, g.VH > 0 ? g.H / g.VH : 1);
    return MinScreenSizeZoomf;
}

// Limits a view position without storing it. On the split axis the range starts at the scaled
// margin beside the video: W 1000, VW 800 and zoom 2 allow x from 200 to 500. At the fill zoom of
// 1.25 both ends are 125; below it they would cross, so the belowFill cases move one end.
engine::Vec2 TrackClick::GetFinalMagProperties(engine::Vec2 Pos, float Z) const {
    const Geometry g = Geo();
    const float a = Z - 1;
    const bool belowFill = MIN_SCALE <= Z && Z < MinScreenSizeZoomf;
    // The upper bound is applied last and wins if the bounds cross, a range for which std::clamp
    // is undefined.
    auto limit = [](float v, float lo, float hi) { return std::min(std::max(v, lo), hi); };
    switch (MGLP->Type) {
        case LevelType::Horz: {
            const float lo =
                belowFill && ScrShp == ScreenShape::Width ? 0 : (g.W - g.VW) * Z * 0.5f;
            return {limit(Pos.x, lo, a * g.W * 0.5f), limit(Pos.y, 0, a * g.H)};
        }
        case LevelType::Vert: {
            const float hi =
                belowFill && ScrShp == ScreenShape::High ? 100000000.0f : a * g.H * 0.5f;
            return {limit(Pos.x, 0, a * g.W), limit(Pos.y, (g.H - g.VH) * Z * 0.5f, hi)};
        }
        case LevelType::Full:
            return {limit(Pos.x, 0, a * g.W), limit(Pos.y, 0, a * g.H)};
    }
    return {0, 0};
}

void TrackClick::SetMagProperties(engine::Vec2 Pos) {
    const engine::Vec2 p = GetFinalMagProperties(Pos, ZoomMagn);
    MGLP->m_MouseX = p.x;
    MGLP->m_MouseY = p.y;
}

void TrackClick::SetOffSet(float Z) {
    const Geometry g = Geo();
    engine::Vec2 base{0, 0};
    switch (MGLP->Type) {
        case LevelType::Horz:
            base = {g.W - g.VW, 0};
            break;
        case LevelType::Vert:
            base = {0, g.H - g.VH};
            break;
        case LevelType::Full:
            base = {g.W - g.VW, g.H - g.VH};
            break;
    }
    MGLP->Offset = {-base.x * Z / 2, -base.y * Z / 2, 0};
    // The mirrored offset depends on m_MouseX, so it must be computed again after each
    // SetMagProperties. With W 1000, VW 800, zoom 2 and m_MouseX 300 it is 600 - 600 - 100 = -100.
    if (MGLP->Type == LevelType::Horz && MGLP->UseMirror)
        MGLP->Offset.x = (g.W - g.VW / Z) * Z * 0.5f - 2 * MGLP->m_MouseX - (g.W - g.VW) * 0.5f;
}

// The amount is 0 at zoom 1, 0.5 at 2 and 0.75 at 4; ZoomPosition and CheckZoomEnded take exactly
// 0 as unzoomed.
void TrackClick::SetZoomAmount(float Z) {
    SetOffSet(Z);
    MGLP->m_Amount = 1 - 1 / Z;
}

// ZoomMagn is reset only on leaving, since ZoomPinch has already set the new zoom when it enters.
// Amount and position are zeroed both ways, so the caller sets them afterwards.
void TrackClick::SetUpMagProperties(bool On) {
    MGLP->m_Amount = MGLP->m_MouseX = MGLP->m_MouseY = 0;
    if (On) {
        MGLP->StartZoomTime = engine::Clock::Now();
        ++MGLP->ZoomCount;
    } else {
        MGLP->TotalZoomTime += MGLP->CurrentZoomTime();
        MGLP->StartZoomTime = engine::Clock::Now();
        ZoomMagn = MIN_SCALE;
        ZoomDivideLine::SetDivide(*MGLP);
        ZoomPinchStartPosition = {kNoPosition, kNoPosition};
        InZoomPinch = false;
    }
    if (GD) {
        GD->TurnOnOffLightsCanvas(!On);
        if (!On)
            GD->TurnOnOffSngMagCanvas(false, false);
    }
    IsZoomMode = On;
    MGLP->Changed = true;
    if (MGShader) {
        MGShader->ZoomMgGlProp = MGLP;
        MGShader->useMagnifyingGlass = false;
        MGShader->UsePinchZooom = On;
        MGShader->SetEnabled(On);
    }
    ZoomDivideLine::SetDivide(*MGLP);
}

void TrackClick::CheckZoomEnded() {
    if (AllowZoom && IsZoomMode && ZoomMagn <= MIN_SCALE && MGLP->m_Amount == 0)
        SetUpMagProperties(false);
}

// Changes the zoom while keeping the unzoomed point ZMP under the screen point mP, as far as the
// limits allow. At the minimum, a zero or negative change leaves the view alone.
void TrackClick::ZoomPinch(engine::Vec2 ZMP, engine::Vec2 mP, float ZoomChangeAmt) {
    BindCompanions();
    if (ZoomChangeAmt <= 0 && ZoomMagn == MIN_SCALE)
        return;
    InitMagShaderProperties();
    const engine::Vec2 L = ConvertVectorToLeftSide(mP);
    const float old = ZoomMagn;
    ZoomMagn = std::clamp(old + ZoomChangeAmt, MIN_SCALE, MAXSCALE);
    const float fill = MinScreenSizeZoom();
    // No zoom between the minimum and the fill zoom is kept. With fill 1.25, a step from 1 to 1.1
    // lands on 1.25, and a step from 1.25 down to 1.15 ends the zoom.
    if (ZoomMagn < fill && ZoomMagn > MIN_SCALE) {
        if (ZoomChangeAmt > 0) {
            ZoomMagn = fill;  // straight to filling the screen
        } else {
            // ZoomOut sizes its step from ZoomMagn, so the old zoom goes back first. That step
            // lands on the minimum, so this branch is not entered again.
            ZoomMagn = old;
            ZoomOut();
            return;
        }
    }
    // The tap surface is a stretched element of the screen's size: nothing grows here.
    if (!IsZoomMode)
        SetUpMagProperties(true);
    // Must follow SetUpMagProperties, which zeroes the amount, and precede the correction below,
    // which reads the offset for the new zoom.
    SetZoomAmount(ZoomMagn);
    engine::Vec2 Pos = ZMP * ZoomMagn - L;
    // The fold took off VW / 2; this brings it to W / 2, matching ZoomPosition while zoomed. With
    // W 1000 and VW 800, x 700 folds to 300 and then counts as 200.
    if (!(L == mP) && MGLP->Type == LevelType::Horz && !MGLP->UseMirror)
        Pos = Pos - engine::Vec2{MGLP->Offset.x, MGLP->Offset.y} * (1 / ZoomMagn);
    SetMagProperties(Pos);
    SetOffSet(ZoomMagn);
    ZoomDivideLine::SetDivide(*MGLP);
    CheckZoomEnded();
    MGLP->Changed = true;
}

void TrackClick::ZoomOut() {
    if (!IsZoomMode)
        return;
    const Geometry g = Geo();
    const engine::Vec2 c = MGLP->Type == LevelType::Horz
                               ? engine::Vec2{static_cast<float>(DrawObjects::sw / 4), g.hh}
                               : engine::Vec2{g.hw, static_cast<float>(DrawObjects::sh / 4)};
    // The extra 0.1 overshoots the minimum whatever the rounding, and the clamp in ZoomPinch then
    // gives exactly MIN_SCALE, so that CheckZoomEnded can leave zoom mode.
    ZoomPinch(ZoomPosition(c, false, ZoomMagn), c, MIN_SCALE - ZoomMagn - 0.1f);
}

void TrackClick::SetSngZoomClick(float ZoomAmt) {
    BindCompanions();
    CheckZoomEnded();
    if (!AllowZoom || GlassInUse())
        return;
    if (!IsZoomMode) {
        InitMagShaderProperties();
        ++MGLP->SngClckMagCount;
    }
    const Geometry g = Geo();
    // The centre of the video's first half: with W 1000 and VW 800 that half runs from 100 to 500,
    // so x is 300.
    const engine::Vec2 c = MGLP->Type == LevelType::Vert
                               ? engine::Vec2{g.W * 0.5f, g.H * 0.5f - g.VH * 0.25f}
                               : engine::Vec2{g.W * 0.5f - g.VW * 0.25f, g.H * 0.5f};
    ZoomPinch(ZoomPosition(c, false, ZoomMagn), c, ZoomAmt);
}

void TrackClick::OnDrag(const engine::ui::PointerEventData& e) {
    if (!AllowZoom || !IsZoomMode || engine::Input::touchCount() > 1)
        return;
    if (!beingDragged)
        PressStart(e.position);
    // Dragging from x 500 to 450 adds 50 to the starting view position. A drag begun in a mirrored
    // right half subtracts it instead, because x runs the other way there.
    engine::Vec2 Pos = (_startPosition - e.position) + _startOffSet;
    if (MGLP->Type == LevelType::Horz && MGLP->UseMirror &&
        _startPosition.x > static_cast<float>(DrawObjects::sw / 2))
        Pos.x = _startOffSet.x - (_startPosition.x - e.position.x);
    SetMagProperties(Pos);
    SetOffSet(ZoomMagn);
    MGLP->Changed = true;
    ZoomDivideLine::SetDivide(*MGLP);
    beingDragged = true;
}

void TrackClick::checkForMultiTouch() {
    if (GlassInUse() || engine::Input::touchCount() != 2)
        return;
    const engine::Touch t0 = engine::Input::GetTouch(0), t1 = engine::Input::GetTouch(1);
    if (t0.phase == engine::TouchPhase::Moved && t1.phase == engine::TouchPhase::Moved) {
        ZoomMid = (t0.position + t1.position) * 0.5f;
        curDist = t0.position - t1.position;
        if (!IsZoomMode)
            InitMagShaderProperties();
        // Zoom, finger distance and content point are taken once per pinch, so later steps keep
        // scaling about the same point.
        if (!InZoomPinch || ZoomPinchStartPosition == engine::Vec2{kNoPosition, kNoPosition}) {
            ZoomStartMagn = ZoomMagn;
            ZoomStartDist = curDist.Length();
            ZoomPinchStartPosition = ZoomPosition(ZoomMid, false, ZoomMagn);
        }
        // The previous distance gives only the direction, and an unchanged one counts as closing.
        // The size comes from the start: zoom 2 with fingers spread from 200 to 300 gives 2 * 0.1
        // * 1.5 = 0.3 before the cap.
        prevDist = (t0.position - t0.deltaPosition) - (t1.position - t1.deltaPosition);
        const float maxChange = App::CSI ? App::CSI->ZoomMaxChangeAmt : 0.5f;
        const float amount =
            ZoomStartDist > 0 ? std::clamp(ZoomStartMagn * 0.1f * curDist.Length() / ZoomStartDist,
                                           0.0f, maxChange)
                              : 0.0f;
        float change = 0;
        if (curDist.Length() > prevDist.Length()) {
            if (ZoomMagn >= MAXSCALE)
                return;
            change = amount;
        } else if (ZoomMagn > MIN_SCALE) {
            change = -amount;
        } else {
            return;
        }
        // Set before the call, because a step that ends the zoom clears it again inside ZoomPinch.
        InZoomPinch = true;
        ZoomPinch(ZoomPinchStartPosition, ZoomMid, change);
        return;
    }
    if (!IsZoomMode || !(Ended(t0.phase) || Ended(t1.phase)))
        return;
    InZoomPinch = false;
    beingDragged = false;
    PressStart(engine::Input::mousePosition());
    // The release that follows is not a tap.
    StartClickTime = engine::Clock::Now() - std::chrono::seconds(99999);
    // The finger still down carries on as a drag from its own position, and beingDragged keeps
    // OnDrag from starting a new press.
    const engine::Touch& remaining = Ended(t0.phase) ? t1 : t0;
    _startPosition = remaining.position;
    beingDragged = true;
    if (Ended(t0.phase) && Ended(t1.phase))
        beingDragged = false;
}
