#pragma once
// The small "i" button beside an option of the settings screens: it carries a text key and,
// when pressed, shows the key's title (key + "TITLE") and text from Language in an
// information dialog. All information buttons share the scene's dialog service.
#include "core/dialogs/dialog_display.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/ui/button.h"

#include <string>

class InformationButton : public engine::Behaviour {
  public:
    // The text key of this button, set in the scene; any letter case.
    std::string Code;
    // The dialog service shared by all information buttons; looked up again when it belongs
    // to a scene that is gone.
    static inline engine::Ref<DialogDisplay> DD;

    // Finds the dialog service and attaches ButtonClicked to the button on this object.
    void Start() override;
    void OnDestroy() override;
    // The button's click handler: nothing with an empty code.
    void ButtonClicked();

  private:
    engine::Ref<engine::ui::Button> button_;
    engine::EventToken clickToken_ = 0;
};
