#pragma once
// The soft alpha mask over the carousel, as the values of its effect "Gallery/SoftMaskShader":
// the mask picture scaled and offset onto the mask area's rectangle in its canvas, its
// blend, flip, outer-clip and cut-off. Our interface draws no per-pixel masks; the values are
// kept on the effect (which tests read) and the carousel's soft edges come from its items'
// own fading by distance from the middle.
#include "engine/core/behaviour.h"
#include "engine/gfx/image_effect.h"
#include "engine/gfx/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

#include <memory>

class xq_GallerySoftMask : public engine::Behaviour {
  public:
    static constexpr const char* kShader = "Gallery/SoftMaskShader";

    // Its own rectangle when not set.
    engine::Ref<engine::ui::RectTransform> MaskArea;
    std::shared_ptr<engine::Texture> AlphaMask;
    float CutOff = 0;
    bool HardBlend = false;
    bool FlipAlphaMask = false;
    bool DontClipMaskScalingRect = false;

    void Start() override;
    void Update() override;

    // The effect's values ("_AlphaMask_ST" holds the scale in x, y and the offset in z, w);
    // null before the mask started.
    const std::shared_ptr<engine::ImageEffect>& material() const { return material_; }

  private:
    std::shared_ptr<engine::ImageEffect> material_;
    engine::Ref<engine::ui::Canvas> canvas_;
};
