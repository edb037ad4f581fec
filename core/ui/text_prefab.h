#pragma once
// Marks a fixed text element with the key of the built-in text meant for it (Language), so
// the texts of a screen can be listed by key. Nothing reads the key yet.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/label.h"

#include <string>

class TextPrefab : public engine::Behaviour {
  public:
    std::string LangCode = "UNSET";
    // The label of this element's own object, found when it starts.
    engine::Ref<engine::ui::Label> TextLabel;

    void Start() override;
};
