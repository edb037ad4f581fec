#pragma once
// A text. With richText, tags such as <b>, <i>, <color=#ff0000> and <size=20> style parts of
// it; PlainText() is what a reader sees without them. Labels let pointers through unless
// raycastTarget is set, so a button's caption does not need care.
#include "engine/ui/graphic.h"
#include "engine/ui/text_anchor.h"

#include <string>
#include <string_view>

namespace engine::ui {

enum class FontStyle { Normal, Bold, Italic, BoldItalic };

class Label : public Graphic {
  public:
    Label() { raycastTarget = false; }

    std::string text;
    bool richText = true;
    float fontSize = 24;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    FontStyle fontStyle = FontStyle::Normal;
    std::string font;  // empty: the backend's default font
    bool wordWrap = true;

    std::string PlainText() const;
};

// The relative luminance of a colour (sRGB channels made linear, weighted as the eye sees
// them): 0 black, 1 white. Contrast of two colours is (lighter + 0.05) / (darker + 0.05).
float RelativeLuminance(Color c);
// Black or white, whichever reads better on an opaque fill of this colour (the one with the
// higher contrast by relative luminance).
Color ReadableOn(Color fill);

// The text without its rich-text tags; other angle brackets stay.
std::string StripRichText(std::string_view text);

}  // namespace engine::ui
