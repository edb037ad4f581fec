/*
 * Removes known rich-text tags from a string and picks black or white for text on a fill colour.
 */
#include "engine/ui/label.h"

#include <array>
#include <cmath>

namespace engine::ui {
namespace {

constexpr std::array<std::string_view, 16> kTags{
    "b",   "i",   "u",    "s",     "color", "size",  "material", "quad",
    "sup", "sub", "mark", "alpha", "font",  "align", "voffset",  "br"};

// Compares the name before any '=' or space, after one leading slash, so "/color" and
// "color=#ff0000" both match "color". Case matters.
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
            // When this is no tag, only the '<' is copied and the scan resumes right after it, so
            // "a < <b>x</b>" gives "a < x".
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

float RelativeLuminance(Color c) {
    const auto channel = [](float v) {
        return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

// Solving for l gives about 0.179. Pure red, at 0.2126, therefore gets black; alpha plays no part.
Color ReadableOn(Color fill) {
    // Equal contrast with black and white where (l + 0.05)^2 = 1.05 * 0.05.
    return RelativeLuminance(fill) > 0.179f ? Color{0, 0, 0, 1} : Color{1, 1, 1, 1};
}

}  // namespace engine::ui
