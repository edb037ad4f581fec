#include "play/hint_line_panel.h"

#include "play/dialog_hints_manager.h"

void HintLinePanel::SetHintLine(int Number, const std::string& sName,
                                std::shared_ptr<engine::Texture> image) {
    HintNumber = Number;
    Name = sName;
    HintImage = std::move(image);
}

void HintLinePanel::Show(bool /*instant*/) {
    Shown = true;
}

void HintLinePanel::Hide(bool /*instant*/) {
    Shown = false;
}

void HintLinePanel::ShowBigHint() {
    if (DHM)
        DHM->ShowBigHint(*this);
}
