#pragma once
// While the picture is zoomed, a line between the two halves of the zoomed view, placed
// from the zoom's pan and magnification (a line of four screen points, thinner as the
// magnification grows less). The tap input calls SetDivide whenever the zoom changes.
#include "engine/core/behaviour.h"
#include "engine/core/class_state.h"
#include "engine/gfx/line_renderer.h"

#include <array>

struct MagnGlProperties;

class ZoomDivideLine : public engine::Behaviour {
  public:
    engine::Ref<engine::LineRenderer> DivideLine;
    float LineExpandRatio = 2;
    static inline engine::Ref<engine::LineRenderer> prvDivideLine =
        engine::ClassWide(prvDivideLine);
    static inline engine::Ref<ZoomDivideLine> instance = engine::ClassWide(instance);

    static void SetDivide(const MagnGlProperties& MGLP);
    // The line's four points for these properties on the current screen; none (all zero)
    // when the line is hidden.
    static bool DividePoints(const MagnGlProperties& MGLP, std::array<engine::Vec3, 4>& points);

    void Start() override;
};
