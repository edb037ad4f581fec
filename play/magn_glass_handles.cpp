/*
 * Turns presses and drags on a lens's parts into changes of the glass's shared record: its place,
 * radii and amount. The drag handlers only write the record and set Changed; the glass's own
 * Update then redraws the lens and the twin. A short press on the lens is passed to the play
 * controller as a tap on the picture point under it.
 */
#include "play/magn_glass_handles.h"

#include "engine/core/object.h"
#include "play/draw_objects.h"
#include "play/magn_gl_properties.h"
#include "play/magn_glass_control.h"
#include "play/magnifier_shader_control.h"
#include "play/scr.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

namespace {

float W() {
    return static_cast<float>(DrawObjects::sw);
}
float H() {
    return static_cast<float>(DrawObjects::sh);
}

engine::ui::RectTransform* LensOf(const MagnGlassControl& mgc, bool twin) {
    return (twin ? mgc.MGCircleClone : mgc.MGCircle).Circle.get();
}

}  // namespace

engine::Vec2 LensCentreOnScreen(const engine::ui::RectTransform* lens) {
    return lens ? lens->screenRect().center() : engine::Vec2{0, 0};
}

engine::Vec2 DragMagnGlass::CentreOnScreen() const {
    return MGC ? LensCentreOnScreen(LensOf(*MGC, UseOffset)) : engine::Vec2{0, 0};
}

void DragMagnGlass::OnPointerDown(const engine::ui::PointerEventData& e) {
    if (dragging)
        return;
    // Keeps the grip point, so the lens does not jump to the pointer: a centre at 300 pressed at
    // 320 gives -20, and a drag to 350 moves the centre to 330.
    offset = CentreOnScreen() - e.position;
    StartClick = engine::Clock::Now();
    dragging = true;
}

void DragMagnGlass::OnDrag(const engine::ui::PointerEventData& e) {
    if (!MGC)
        return;
    DrawObjects::SetCalcs();
    MagnGlProperties& prop = *MGC->MgGlProp;
    engine::Vec2 p = e.position + offset;
    // The record holds the first lens's place, so a drag on the twin is mapped back: mirrored on a
    // screen 1000 wide, 700 becomes 300.
    if (UseOffset)
        p = prop.UseMirror && prop.Type == LevelType::Horz
                ? engine::Vec2{W() - p.x, p.y}
                : engine::Vec2{p.x - prop.Offset.x, p.y - prop.Offset.y};
    const engine::Vec2 bl = DrawObjects::VidBottomLeftScreen();
    const engine::Vec2 low = DrawObjects::HozonFit ? engine::Vec2{0, bl.y} : engine::Vec2{bl.x, 0};
    // Here and below, a point outside the first half is dropped whole and not clamped, so the lens
    // stays at its last accepted place.
    if (!(p.x > low.x && p.y > low.y))
        return;
    const float halfW = static_cast<float>(DrawObjects::sw / 2);
    const float halfH = static_cast<float>(DrawObjects::sh / 2);
    const bool inside =
        prop.Type == LevelType::Vert ? p.x < W() - 1 && p.y < halfH : p.x < halfW && p.y < H();
    if (!inside)
        return;
    prop.m_MouseX = p.x;
    prop.m_MouseY = p.y;
    prop.Changed = true;
}

void DragMagnGlass::OnPointerUp(const engine::ui::PointerEventData& e) {
    dragging = false;
    const float held = std::chrono::duration<float>(engine::Clock::Now() - StartClick).count();
    if (held > ClickTimeWait || !MGC)
        return;
    const float amount = MGC->MgGlProp->m_Amount;
    const engine::Vec2 c = CentreOnScreen();
    // The inverse of the enlargement: with an amount of 0.5, a tap 40 pixels from the centre means
    // the point 20 pixels from it.
    const engine::Vec2 at = c + (e.position - c) * (1 - amount);
    scr* controller = SCR ? SCR.get() : engine::FindFirst<scr>();
    if (!controller)
        return;
    const MagnifyingGlassShaderControl* shader = MGC->MGShader.get();
    const MagnGlProperties* used =
        shader && shader->UseMgGlProp ? shader->UseMgGlProp.get() : MGC->MgGlProp.get();
    controller->HandleButtonDown(at, true, used);
}

void DragMagGLSize::OnDrag(const engine::ui::PointerEventData& e) {
    if (!MGC)
        return;
    DrawObjects::SetCalcs();
    MagnGlProperties& prop = *MGC->MgGlProp;
    const float VW = DrawObjects::VidWidthScreen(), VH = DrawObjects::VidHeightScreen();
    const engine::Vec2 d = LensCentreOnScreen(LensOf(*MGC, false)) - e.position;
    const float wx = VW / W(), hy = VH / H();
    const bool vert = prop.Type == LevelType::Vert;
    // These limits match CheckMgGlProp and must change with it, or the next redraw would alter the
    // size just dragged.
    prop.m_RadiusX = std::clamp(std::abs(d.x) / VW, 0.1f * wx, (vert ? 0.35f : 0.2f) * wx);
    prop.m_RadiusY = std::clamp(std::abs(d.y) / VH, 0.1f * hy, (vert ? 0.2f : 0.35f) * hy);
    prop.Changed = true;
}

void DragMagGLMagnification::OnPointerDown(const engine::ui::PointerEventData& e) {
    if (dragging)
        return;
    const auto* rt = engine::ui::RectOf(object());
    offset = (rt ? rt->screenRect().center() : e.position) - e.position;
    dragging = true;
}

void DragMagGLMagnification::OnDrag(const engine::ui::PointerEventData& e) {
    if (!MGC)
        return;
    const engine::Vec2 p = e.position + offset;
    const engine::Vec2 v = p - LensCentreOnScreen(LensOf(*MGC, onTwin));
    // Only the quarter up and right of the centre turns the knob; elsewhere the amount stays as it
    // was.
    if (!(v.x > 0 && v.y > 0))
        return;
    const float angle = static_cast<float>(std::atan2(v.y, v.x) * 180 / std::numbers::pi);
    // Straight up is the low end and level the high end. By default 45 degrees gives 0.2 + 0.6 x
    // 35 / 70 = 0.5.
    const float a = std::clamp(90 - angle, MinAngle, MaxAngle);
    MGC->MgGlProp->m_Amount = MinMagnification + (MaxMagnification - MinMagnification) *
                                                     (a - MinAngle) / (MaxAngle - MinAngle);
    MGC->MgGlProp->Changed = true;
}

void DragMagGLMagnification::SetRotation(float amount) {
    // Reverses the mapping in OnDrag, so 0.5 gives 45 degrees again. The amount is not clamped: a
    // pop's 0.01 turns the knob past its usual end, to about 102.
    rotation = 90 - ((amount - MinMagnification) / (MaxMagnification - MinMagnification) *
                         (MaxAngle - MinAngle) +
                     MinAngle);
    if (RotationPanel)
        RotationPanel->object()->transform.localEulerAngles.z = rotation;
}
