/*
 * Works out where the two zoomed halves meet on the screen and shows, moves or hides a line
 * renderer there. Start publishes the scene's line and component in class-wide state, and the
 * static SetDivide returns early while no line is set.
 */
#include "play/zoom_divide_line.h"

#include "core/app/app.h"
#include "core/settings/current_settings.h"
#include "engine/core/object.h"
#include "play/draw_objects.h"
#include "play/magn_gl_properties.h"

void ZoomDivideLine::Start() {
    prvDivideLine = DivideLine;
    if (DivideLine)
        DivideLine->object()->SetActive(false);
    instance = this;
}

bool ZoomDivideLine::DividePoints(const MagnGlProperties& MGLP,
                                  std::array<engine::Vec3, 4>& points) {
    const auto* csi = App::CSI.get();
    const float A = MGLP.m_Amount;
    // Without settings the plain line is shown, but the one for a mirrored Horz view isn't.
    if (A == 0 || MGLP.Type == LevelType::Full || (csi && !csi->ShowZoomDivide) ||
        (MGLP.Type == LevelType::Horz && MGLP.UseMirror && (!csi || !csi->ShowZoomDivideMirror)))
        return false;
    DrawObjects::SetCalcs();
    const float W = static_cast<float>(DrawObjects::sw), H = static_cast<float>(DrawObjects::sh);
    const float VW = DrawObjects::VidWidthScreen(), VH = DrawObjects::VidHeightScreen();
    if (MGLP.Type == LevelType::Horz) {
        // With A 0.5, W 1000 and m_MouseX 0, d is 250. Mirrored, e is 1000 - 250 = 750; otherwise
        // e comes to VW / 2, moved by (1 - A) * m_MouseX.
        const float d = (1 - A) * (W * 0.5f + MGLP.m_MouseX);
        const float e = MGLP.UseMirror ? W - d : VW * 0.5f + d - W * 0.5f * (1 - A);
        points = {{{d, H, 0}, {d, 0, 0}, {e, 0, 0}, {e, H, 0}}};
    } else {
        const float d = (1 - A) * (H * 0.5f + MGLP.m_MouseY);
        const float e = VH * 0.5f + d - H * 0.5f * (1 - A);
        points = {{{W, d, 0}, {0, d, 0}, {0, e, 0}, {W, e, 0}}};
    }
    return true;
}

void ZoomDivideLine::SetDivide(const MagnGlProperties& MGLP) {
    engine::LineRenderer* line = prvDivideLine.get();
    if (!line)
        return;
    std::array<engine::Vec3, 4> points{};
    if (!DividePoints(MGLP, points)) {
        line->object()->SetActive(false);
        return;
    }
    // Screen points are the camera's world points here: the play canvas counts in pixels.
    line->useWorldSpace = true;
    line->SetPositions({points.begin(), points.end()});
    const float ratio = instance ? instance->LineExpandRatio : 2;
    // A ratio of 2 gives a width of 4 at an amount of 0.5 and 20 at 0.9.
    line->startWidth = line->endWidth = ratio / (1 - MGLP.m_Amount);
    line->object()->SetActive(true);
}
