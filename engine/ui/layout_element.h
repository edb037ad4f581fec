#pragma once
// Per-element wishes for the layouts: a preferred size that screens read when they size
// cells, and leaving the element out of its parent's grid layout.
#include "engine/core/object.h"

namespace engine::ui {

class LayoutElement : public Component {
  public:
    float preferredWidth = -1;  // -1: no preference
    float preferredHeight = -1;
    bool ignoreLayout = false;
};

}  // namespace engine::ui
