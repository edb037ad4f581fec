#pragma once
// A coloured rectangle, optionally textured. Filled images show only fillAmount of
// themselves (progress bars, radial timers); uvRect picks the part of the texture shown.
#include "engine/gfx/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect.h"

#include <memory>
#include <string>

namespace engine::ui {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
  public:
    std::shared_ptr<Texture> texture;
    // A named picture for the backend (a built-in or bundle sprite) when there is no texture.
    std::string sprite;
    Rect uvRect{0, 0, 1, 1};
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Where the fill starts: 0 left / bottom (radial: bottom, then clockwise 1 right ...).
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    bool preserveAspect = false;

    // Makes it a filled image showing the given fraction (clamped to 0..1).
    void SetFill(float amount, FillMethod method = FillMethod::Horizontal);
};

}  // namespace engine::ui
