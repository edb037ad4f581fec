#include "engine/ui/label.h"

#include <array>

namespace engine::ui {
namespace {

constexpr std::array<std::string_view, 16> kTags{
    "b",   "i",   "u",    "s",     "color", "size",  "material", "quad",
    "sup", "sub", "mark", "alpha", "font",  "align", "voffset",  "br"};

bool IsTag(std::string_view inner) {
    if (!inner.empty() && inner.front() == '/')
        inner.remove_prefix(1);
    auto end = inner.find_first_of("= ");
    auto name = inner.substr(0, end);
    for (auto t : kTags)
        if (name == t)
            return true;
    return false;
}

}  // namespace

std::string StripRichText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            auto close = text.find('>', i + 1);
            if (close != std::string_view::npos && IsTag(text.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

std::string Label::PlainText() const {
    return richText ? StripRichText(text) : text;
}

}  // namespace engine::ui
