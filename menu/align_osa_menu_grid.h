#pragma once
// Keeps the grid's rectangle below the header's when the screen turns: the grid then fills
// its parent from below the header to the parent's bottom.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

class AlignOSAMenuGrid : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::RectTransform> DestRT;
    engine::Ref<engine::ui::RectTransform> SourceRT;

    void Start() override;
    void OnDestroy() override;
    void Align();
};
