/*
 * Chooses a picture, and for PosSprite also a turn, from marker words found anywhere in a layout
 * code. Both classes hide their object when the code gives them nothing to show and activate it
 * again otherwise, so they can be called repeatedly.
 */
#include "play/layout_sprites.h"

#include "engine/core/object.h"

namespace {

bool Has(const std::string& code, const char* part) {
    return code.find(part) != std::string::npos;
}

}  // namespace

void FrameSprite::SetSprite(const std::string& code) {
    if (code.empty() || !Has(code, "-")) {
        object()->SetActive(false);
        return;
    }
    // LAND is tested before the mirror marks, so "LAND-ML" takes VertSprite and "A-ML" takes
    // HorzMirrorSprite.
    std::string picture = HorzSprite;
    if (Has(code, "LAND"))
        picture = VertSprite;
    else if (Has(code, "-ML") || Has(code, "-MR") || Has(code, "-MM"))
        picture = HorzMirrorSprite;
    if (Im)
        Im->sprite = picture;
    object()->SetActive(true);
}

void PosSprite::SetSprite(const std::string& code) {
    if (code.empty()) {
        object()->SetActive(false);
        return;
    }
    auto& tr = object()->transform;
    std::string picture;
    float turn = 0;
    if (Has(code, "LAND")) {
        tr.localScale = {0.67f, 1.52f, 1};
        // Later matches win.
        if (Has(code, "MIDDLE") || Has(code, "MID"))
            picture = CenterSprite, turn = -90;
        // For example, "LAND-MID-TOP" first picks CenterSprite and then ends with LeftSprite at
        // -90.
        if (Has(code, "TOP"))
            picture = LeftSprite, turn = -90;
        if (Has(code, "BOTTOM") || Has(code, "BOT"))
            picture = LeftSprite, turn = 90;
        if (Has(code, "PAN"))
            picture = PanSprite, turn = 90;
    } else {
        if (Has(code, "MIDDLE") || Has(code, "MSTAT"))
            picture = CenterSprite, turn = 0;
        if (Has(code, "RIGHT") || Has(code, "RSTAT"))
            picture = LeftSprite, turn = 180;
        if (Has(code, "LEFT") || Has(code, "LSTAT"))
            picture = LeftSprite, turn = 0;
        // PAN comes last and so overrides a side: "LEFT-PAN" shows PanSprite unturned.
        if (Has(code, "PAN"))
            picture = PanSprite, turn = 0;
    }
    // Covers a code without a known marker and also a matched sprite whose name is empty.
    if (picture.empty()) {
        object()->SetActive(false);
        return;
    }
    tr.localEulerAngles = {0, 0, turn};
    if (Im)
        Im->sprite = picture;
    object()->SetActive(true);
}
