#pragma once
// One on/off option of the settings panel: the toggle, its label and the value it showed when
// the panel was loaded, so the save can tell what the player changed.
#include "engine/core/behaviour.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"

class SetupToggle : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Toggle> TG;
    engine::Ref<engine::ui::Label> Text;
    bool ToggleOrig = false;
    bool IsSetup = false;

    // Shows On and remembers it as the loaded value.
    void Setup(bool On);
    bool ToggleChanged() const { return IsOn() != ToggleOrig; }
    bool IsOn() const;
};
