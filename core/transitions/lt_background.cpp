#include "core/transitions/lt_background.h"

#include <algorithm>

namespace {
constexpr float kKeepBelow = 0.1f;
// A mask scaled to nothing would divide by zero; treat it as this small.
constexpr float kSmallest = 1e-4f;
}  // namespace

void LTBackGround::Update() {
    if (!MaskTransform)
        return;
    const engine::Vec3 mask = MaskTransform->transform.localScale;
    if (mask.x > kKeepBelow) {
        object()->transform.localScale = {1, 1, 1};
        return;
    }
    object()->transform.localScale = {kKeepBelow / std::max(mask.x, kSmallest),
                                      kKeepBelow / std::max(mask.y, kSmallest), 1};
}
