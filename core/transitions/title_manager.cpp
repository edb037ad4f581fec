#include "core/transitions/title_manager.h"

#include <algorithm>
#include <string_view>

namespace {

// The length in bytes of the UTF-8 character that starts at text[at] (1 for a stray byte),
// kept inside the text.
std::size_t CharLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t n = 1;
    if (lead >= 0xF0)
        n = 4;
    else if (lead >= 0xE0)
        n = 3;
    else if (lead >= 0xC0)
        n = 2;
    return std::min(n, text.size() - at);
}

}  // namespace

void TitleManager::SetCharacters(const std::string& NewText) {
    std::size_t at = 0;
    for (auto& slot : Letters) {
        std::string character;
        if (at < NewText.size()) {
            const std::size_t n = CharLength(NewText, at);
            character = NewText.substr(at, n);
            at += n;
        }
        if (!slot)
            continue;
        if (slot->Letter)
            slot->Letter->text = character;
        if (slot->Shadow)
            slot->Shadow->text = character;
    }
}
