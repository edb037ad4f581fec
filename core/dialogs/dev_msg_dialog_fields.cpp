/*
 * Looks up the field and the label again at each call, so a null reference gives an empty text or
 * no action and callers need no test of their own.
 */
#include "core/dialogs/dev_msg_dialog_fields.h"

std::string DevMsgDialogFields::DevMsgText() const {
    auto* f = DevMsg.get();
    return f ? f->text() : std::string{};
}

void DevMsgDialogFields::SetDevMsgText(const std::string& text) {
    if (auto* f = DevMsg.get())
        f->SetText(text);
}

void DevMsgDialogFields::SelectDevMsg() {
    if (auto* f = DevMsg.get())
        f->Select();
}

void DevMsgDialogFields::SetDisplayText(const std::string& text) {
    if (auto* l = DisplayField.get())
        l->text = text;
}
