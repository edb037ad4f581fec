/*
 * Multiplies the object's starting scale by the screen's factor, at start and again when the
 * resolution changes.
 */
#include "core/screen/scale_with_screen_diameter.h"

#include "core/screen/screen_resolution_chged.h"
#include "core/zrf/zrf_screen.h"

void ScaleWithScreenDiameter::Start() {
    const auto& s = object()->transform.localScale;
    InitScale = {s.x, s.y};
    SetScaleFactor();
    ApplyScaleFactor();
}

void ScaleWithScreenDiameter::OnDestroy() {
    ScreenResolutionChged::RemoveEvent(this);
}

void ScaleWithScreenDiameter::SetScaleFactor() {
    ScaleFactor = ZRF::X::ScaleFactor(false);
}

void ScaleWithScreenDiameter::ApplyScaleFactor() {
    // Works from InitScale, not the present scale, so factors do not pile up: 1.2 followed by 0.5
    // gives 0.5, not 0.6.
    object()->transform.localScale = {ScaleFactor * InitScale.x, ScaleFactor * InitScale.y, 0};
}

void ScaleWithScreenDiameter::ScrResChged() {
    ScaleFactor = ZRF::X::ScaleFactor(true);
    ApplyScaleFactor();
}
