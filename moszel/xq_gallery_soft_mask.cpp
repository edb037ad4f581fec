/*
 * Turns the mask area's canvas rectangle into a scale and an offset on every update and stores
 * them with the blend settings on the effect that Start creates.
 */
#include "moszel/xq_gallery_soft_mask.h"

#include "engine/core/object.h"

void xq_GallerySoftMask::Start() {
    if (!MaskArea)
        MaskArea = engine::ui::RectOf(object());
    material_ = std::make_shared<engine::ImageEffect>(kShader);
    canvas_ = engine::ui::RectOf(object())->canvas();
}

void xq_GallerySoftMask::Update() {
    engine::ui::RectTransform* area = MaskArea.get();
    if (!canvas_ || !area || !material_)
        return;
    // The area in its canvas's units, from its corners.
    const engine::ui::Rect r = area->canvasRect();
    if (!(r.width > 0) || !(r.height > 0))
        return;
    // Maps the area to 0..1: x = 100 and width 200 give scale 0.005 and offset -0.5, so 100 lands
    // on 0 and 300 on 1.
    const float sx = 1 / r.width, sy = 1 / r.height;
    material_->SetVector("_AlphaMask_ST", {sx, sy, -r.x * sx, -r.y * sy});
    material_->SetFloat("_HardBlend", HardBlend ? 1 : 0);
    material_->SetFloat("_FlipAlphaMask", FlipAlphaMask ? 1 : 0);
    material_->SetFloat("_NoOuterClip", DontClipMaskScalingRect ? 1 : 0);
    material_->SetFloat("_CutOff", CutOff);
}
