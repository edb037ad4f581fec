#pragma once
// The letter manager of the five-letter title banner: writes a text into the five letter
// slots, one character each. The banner passes five-letter titles and five-digit scores.
#include "core/transitions/zarvo_title_prefab.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"

#include <array>
#include <string>

class TitleManager : public engine::Behaviour {
  public:
    static constexpr std::size_t kLetterCount = 5;

    // Five empty slots, filled with the banner's scene.
    std::array<engine::Ref<ZarvoTitlePrefab>, kLetterCount> Letters{};

    // Character i of NewText (a whole UTF-8 character) into slot i, for i = 0 to 4. Extra
    // characters are not shown; slots past a shorter text are emptied. Empty slots are skipped.
    void SetCharacters(const std::string& NewText);
};
