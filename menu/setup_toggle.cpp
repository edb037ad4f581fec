/*
 * Loads the toggle without notifying its listeners; a missing toggle reads as off.
 */
#include "menu/setup_toggle.h"

void SetupToggle::Setup(bool On) {
    if (auto* tg = TG.get())
        tg->SetIsOnWithoutNotify(On);
    ToggleOrig = On;
    IsSetup = true;
}

bool SetupToggle::IsOn() const {
    auto* tg = TG.get();
    return tg && tg->isOn();
}
