// The play controller's side of the hints dialog: kept apart from the start-up and the loop.
#include "core/services/current_game_access.h"
#include "engine/core/object.h"
#include "play/dialog_hints_manager.h"
#include "play/magn_glass_control.h"
#include "play/scr.h"

void scr::ShowHints() {
    // The glass closes under the dialog (it stays as it is while the picture is zoomed).
    if (MGC)
        MGC->HideMagnGlass();
    if (auto* dialog = engine::FindFirst<DialogHintsManager>())
        dialog->ShowHints();
}

void scr::SetHintsBundle() {
    if (auto* dialog = engine::FindFirst<DialogHintsManager>(); dialog && level)
        dialog->SetHintsBundle(*level, CG().HintsVersionNo());
}

bool scr::HintsDialogTakesBack() {
    auto* dialog = engine::FindFirst<DialogHintsManager>();
    if (!dialog || !dialog->ShowingHints)
        return false;
    dialog->HandleBackButton();
    return true;
}
