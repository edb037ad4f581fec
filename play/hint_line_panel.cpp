/*
 * Puts a hint's number, label and picture on one line of the dialog and passes its show, hide and
 * press requests on. Unset references to the label, picture, view or dialog are skipped, so a
 * partly wired line still works.
 */
#include "play/hint_line_panel.h"

#include "engine/ui/clone_described.h"
#include "play/dialog_hints_manager.h"

void HintLinePanel::SetHintLine(int Number, const std::string& sName,
                                std::shared_ptr<engine::Texture> image) {
    // The number is kept even when the line has neither label nor picture element.
    HintNumber = Number;
    if (Name)
        Name->text = sName;
    if (HintImage)
        HintImage->texture = std::move(image);
}

void HintLinePanel::Show(bool instant) {
    if (!UIEPanel)
        return;
    if (instant)
        UIEPanel->InstantShow();
    else
        UIEPanel->Show();
}

void HintLinePanel::Hide(bool instant) {
    if (!UIEPanel)
        return;
    if (instant)
        UIEPanel->InstantHide();
    else
        UIEPanel->Hide();
}

void HintLinePanel::ShowBigHint() {
    if (auto* dialog = DHM.get())
        dialog->ShowBigHint(*this);
}

bool HintLinePanel::Active() const {
    return object()->activeSelf();
}

void HintLinePanel::SetActive(bool active) {
    object()->SetActive(active);
}

std::shared_ptr<engine::Texture> HintLinePanel::Picture() const {
    return HintImage ? HintImage->texture : nullptr;
}

void RegisterHintLineCloner() {
    // The flag outlives the call, so building the dialog again does not register the cloner twice.
    static bool done = false;
    if (done)
        return;
    done = true;
    engine::ui::RegisterDescribedCloner<HintLinePanel>();
}
