#pragma once
// The badge of bonus balls (one picture for each count from 1 to 6) on the score line and
// on the main menu's tiles.
#include "engine/core/behaviour.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/view.h"

#include <array>
#include <string>

class BonusDiffs : public engine::Behaviour {
  public:
    std::array<std::string, 6> BonusBallSprite{"bonus-1", "bonus-2", "bonus-3",
                                               "bonus-4", "bonus-5", "bonus-6"};
    engine::Ref<engine::ui::Image> BonusImage;
    // The badge's object; may be absent.
    engine::Ref<engine::ui::RectTransform> Badge;
    engine::Ref<engine::ui::UIView> BonusEventUIE;
    bool RegisterBonusEvent = false;
    int NumBonusDiffs = 0;

    // Shows the badge for a count; 0 or less hides it. Counts above six show six balls
    // (there are pictures for six only).
    void SetNumber(int i);
    void ShowBonusEvent();
    void ShowHide(bool Show);

    void Start() override;
    void OnDestroy() override;

  private:
    bool listening_ = false;
};
