/*
 * Steps through zoom levels with one button and returns to no zoom after the last.
 * SngMagButtonClick counts the presses in CurrentZoomNumber and passes each amount to TrackClick;
 * the press past the last step raises LEVELCLOSEUNZOOM. ZoomOut answers that event, whoever raised
 * it, by closing the canvas and resetting count and icon, but only once Start has registered it.
 */
#include "play/game_sng_mag_click.h"

#include "core/app/app.h"
#include "core/app/event_manager.h"
#include "core/settings/current_settings.h"
#include "engine/core/object.h"
#include "play/game_display.h"
#include "play/track_click.h"

namespace {

int ZoomSteps() {
    return App::CSI ? App::CSI->SngMagZoomNumber : 2;
}

float ZoomAmount(int step) {
    static const std::vector<float> defaults{0, 0.5f, 1};
    const auto& amounts = App::CSI ? App::CSI->SngMagZoomAmts : defaults;
    // A step outside the list gives 0 instead of reading past its end.
    return step >= 0 && step < static_cast<int>(amounts.size())
               ? amounts[static_cast<std::size_t>(step)]
               : 0;
}

}  // namespace

void GameSngMagClick::Start() {
    if (!TC)
        TC = engine::FindFirst<TrackClick>();
    if (!GD)
        GD = engine::FindFirst<GameDisplay>();
    // Drops an earlier registration first, so a repeated Start does not listen twice.
    OnDestroy();
    listening_ = EventManager::StartListening(EventManager::LEVELCLOSEUNZOOM, this,
                                              &GameSngMagClick::ZoomOut);
}

void GameSngMagClick::OnDestroy() {
    if (listening_)
        EventManager::StopListening(EventManager::LEVELCLOSEUNZOOM, this,
                                    &GameSngMagClick::ZoomOut);
    listening_ = false;
}

void GameSngMagClick::SngMagButtonClick() {
    // Pressed from the play screen's button before its own canvas was first shown.
    if (!TC)
        TC = engine::FindFirst<TrackClick>();
    // With two steps and amounts 0, 0.5 and 1, the presses zoom to 0.5, to 1 with the minus icon,
    // then back out.
    ++CurrentZoomNumber;
    if (CurrentZoomNumber == 1 && GD)
        GD->TurnOnOffSngMagCanvas(true, false);
    else if (CurrentZoomNumber > 1)
        SetSprite();
    if (CurrentZoomNumber > ZoomSteps())
        CurrentZoomNumber = 0;
    if (CurrentZoomNumber != 0) {
        if (TC)
            TC->SetSngZoomClick(ZoomAmount(CurrentZoomNumber));
    } else {
        EventManager::TriggerEvent(EventManager::LEVELCLOSEUNZOOM);
    }
}

void GameSngMagClick::SetSprite() {
    if (ButtonIcon)
        ButtonIcon->sprite = CurrentZoomNumber < ZoomSteps() ? SngMagPlus : SngMagMinus;
}

void GameSngMagClick::ZoomOut() {
    if (GD)
        GD->TurnOnOffSngMagCanvas(false, false);
    ResetSngMag();
}

void GameSngMagClick::ResetSngMag() {
    if (ButtonIcon)
        ButtonIcon->sprite = SngMagPlus;
    CurrentZoomNumber = 0;
}
