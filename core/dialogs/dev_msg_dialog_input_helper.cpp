/*
 * Decides whether a typed message is acceptable and puts the focus back in the field when it is
 * not.
 */
#include "core/dialogs/dev_msg_dialog_input_helper.h"

#include <algorithm>
#include <cctype>

bool DevMsgDialogInputHelper::Validate() {
    const std::string text = DevMsgText();
    // all_of is true for an empty range, so "" counts as blank just as "  " does; isspace needs
    // the unsigned char for bytes above 127.
    const bool blank =
        std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    if (!blank || HasDisplayField())
        return true;
    SelectDevMsg();
    return false;
}
