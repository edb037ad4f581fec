#pragma once
// One letter slot of the title banner: the letter's text, its shadow (the same character
// drawn offset and dark behind it), the slot's background and the two animated elements the
// banner plays (the whole slot, the letter with its shadow). The slots are set
// up with the banner's scene; the letter manager (TitleManager) writes one character into
// each, and the title display animates them.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"

class ZarvoTitlePrefab : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Label> Letter;
    engine::Ref<engine::ui::Label> Shadow;
    engine::Ref<engine::ui::Image> BackImage;
    engine::Ref<engine::ui::UIView> OuterUIE;
    engine::Ref<engine::ui::UIView> LetterUIE;
};
