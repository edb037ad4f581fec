#pragma once
// Fades and locks a whole branch of the tree: its alpha multiplies the colours of every
// element below; interactable false makes the controls below ignore input; blocksRaycasts
// false lets pointers through to what lies underneath.
#include "engine/core/object.h"

namespace engine::ui {

class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // The groups above do not apply below this one.
    bool ignoreParentGroups = false;
};

}  // namespace engine::ui
