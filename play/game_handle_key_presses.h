#pragma once
// Beside a scene controller: the back key (Escape, which is also the phone's back key) and
// the application's pause become calls of the two handlers the controller sets. A handler
// not set is not called.
#include "engine/core/behaviour.h"

#include <functional>

class scr;

class GameHandleKeyPresses : public engine::Behaviour {
  public:
    std::function<void(bool)> BackAction;
    std::function<void(bool)> PauseAction;
    bool isPaused = false;
    engine::Ref<scr> SCR;

    void HandleBackButton();
    void HandleGamePause();

    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override { isPaused = !focused; }
    // Pausing calls the pause handler; resuming calls nothing.
    void OnApplicationPause(bool paused) override;
};
