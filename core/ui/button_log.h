#pragma once
// A button whose presses are written to the run's action log (two-character codes) and,
// unless turned off, make the click sound. Put it on an object with an engine::ui::Button;
// without one it does nothing.
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/ui/button.h"

#include <string>

class ButtonLog : public engine::Behaviour {
  public:
    // The two-character code written to the action log.
    std::string ButtonCode = "--";
    // The press counts as a game action (left out when the settings leave those out).
    bool GameAction = false;
    bool PlayClickSound = true;

    // Attaches the press handler to the button, once.
    void Start() override;
    void OnDestroy() override;
    void ButtonPressed();

  private:
    engine::Ref<engine::ui::Button> button_;
    engine::EventToken clickToken_ = 0;
};
