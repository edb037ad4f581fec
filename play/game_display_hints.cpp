// The play display's part in the hints: the buttons that open the dialog and the dialog
// canvas's layout for the level.
#include "core/app/app.h"
#include "play/game_display.h"
#include "play/level_obj.h"

namespace {

constexpr engine::Vec2 kPortraitReference{900, 600};
constexpr float kPortraitMatch = 0;
constexpr engine::Vec2 kLandscapeReference{800, 800};
constexpr float kLandscapeMatch = 0.7f;

}  // namespace

void GameDisplay::ShowHintsButtons(int HintsVersionNo) {
    // A chain can go from a level without hints to one with them: the buttons come back.
    const bool hints = HintsVersionNo > 0 && !App::CSI->DisableHintsSystem;
    for (const auto& button : {LNHints, LOHints})
        if (button)
            button->SetActive(hints);
}

void GameDisplay::SetUpScreenOrientation(const levelobj& level) {
    if (!HintsCS)
        return;
    if (level.orientation == "P")
        HintsCS->SetReference(kPortraitReference, kPortraitMatch);
    else
        HintsCS->SetReference(kLandscapeReference, kLandscapeMatch);
}
