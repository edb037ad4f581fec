#pragma once
// Two mask panels, one over each half of the video (left and right for side-by-side
// levels, top and bottom for one-above-the-other levels), placed from the level's layout
// and kept there when the screen changes: at the change and once more in the next frame.
#include "engine/core/behaviour.h"
#include "engine/ui/rect.h"
#include "engine/ui/rect_transform.h"

struct levelobj;

class SpriteMaskPanels : public engine::Behaviour {
  public:
    engine::Object* LeftMaskGO = nullptr;
    engine::Object* RightMaskGO = nullptr;
    engine::Ref<engine::ui::RectTransform> LeftRT, RightRT;
    bool bUpdate = true;
    float Scale = 1;
    float desirewidth = 0, desireheight = 0;

    // The track-screen rectangle (centre x, centre y, width, height) of a half's panel.
    static engine::ui::Rect PanelRect(const levelobj& level, bool secondHalf);
    void SetupPanels();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Place(engine::ui::RectTransform* rt, bool secondHalf);
};
