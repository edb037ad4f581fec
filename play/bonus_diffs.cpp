/*
 * Shows a badge with a picture picked by count, and, for badges that registered for it, shows it
 * with its event view when a bonus event fires.
 */
#include "play/bonus_diffs.h"

#include "core/screen/screen_resolution_chged.h"

#include <algorithm>

void BonusDiffs::SetNumber(int i) {
    NumBonusDiffs = i;
    if (i >= 1) {
        ShowHide(true);
        if (BonusImage) {
            BonusImage->object()->SetActive(true);
            BonusImage->SetEnabled(true);
            // A count of 9 is cut to 6 and takes index 5, "bonus-6"; NumBonusDiffs keeps the 9.
            const std::size_t index = static_cast<std::size_t>(
                std::min<int>(i, static_cast<int>(BonusBallSprite.size())));
            BonusImage->sprite = BonusBallSprite[index - 1];
        }
        return;
    }
    ShowHide(false);
    if (BonusImage)
        BonusImage->SetEnabled(false);
}

void BonusDiffs::ShowBonusEvent() {
    ShowHide(true);
    if (BonusEventUIE) {
        BonusEventUIE->object()->SetActive(true);
        BonusEventUIE->Show();
    }
}

void BonusDiffs::ShowHide(bool Show) {
    if (Badge)
        Badge->object()->SetActive(Show);
}

void BonusDiffs::Start() {
    if (RegisterBonusEvent && !listening_)
        listening_ = ScreenResolutionChged::AddBonusEvent(this, [this] { ShowBonusEvent(); });
    ShowHide(false);
}

void BonusDiffs::OnDestroy() {
    // The registered callback holds this object's pointer, so it must go before the object does.
    if (listening_)
        ScreenResolutionChged::RemoveBonusEvent(this);
    listening_ = false;
}
