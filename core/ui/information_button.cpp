/*
 * Turns a click into a dialog: the code is upper-cased, looked up in Language as title and as
 * text, and passed to the dialog service. The listener captures this, so OnDestroy has to remove
 * it by its token.
 */
#include "core/ui/information_button.h"

#include "core/ui/language.h"
#include "engine/core/log.h"

#include <algorithm>
#include <cctype>

void InformationButton::Start() {
    if (!DD)
        DD = engine::FindFirst<DialogDisplay>();
    if (auto* b = object()->GetComponent<engine::ui::Button>()) {
        // Without this a second Start would leave two listeners, and one click would open the
        // dialog twice.
        if (auto* old = button_.get())
            old->onClick.Remove(clickToken_);
        button_ = b;
        clickToken_ = b->onClick.Add([this] { ButtonClicked(); });
    }
}

void InformationButton::OnDestroy() {
    if (auto* b = button_.get())
        b->onClick.Remove(clickToken_);
    button_.reset();
}

void InformationButton::ButtonClicked() {
    if (Code.empty())
        return;
    std::string code = Code;
    // The unsigned char parameter keeps toupper defined for bytes above 127.
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const std::string title = Language::Text(code + "TITLE");
    const std::string text = Language::Text(code);
    if (auto* dd = DD.get())
        dd->ShowInformationDialog(title, text, SDScreenList::AsIs);
    else
        engine::Log::Warning("Information button {}: no dialog service in the scene", code);
}
