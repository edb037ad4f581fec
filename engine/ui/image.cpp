/*
 * Turns an image into a filled one, leaving its fill origin and direction as they were.
 */
#include "engine/ui/image.h"

#include <algorithm>

namespace engine::ui {

void Image::SetFill(float amount, FillMethod method) {
    type = ImageType::Filled;
    fillMethod = method;
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace engine::ui
