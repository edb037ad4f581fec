/*
 * Polls Escape every frame and passes it, with application pauses, to handlers set from outside;
 * empty ones are skipped because calling an empty std::function throws.
 */
#include "play/game_handle_key_presses.h"

#include "engine/core/input.h"
#include "engine/core/object.h"
#include "play/scr.h"

void GameHandleKeyPresses::Start() {
    SCR = object()->GetComponent<scr>();
}

void GameHandleKeyPresses::Update() {
    if (engine::Input::GetKeyDown(engine::Key::Escape))
        HandleBackButton();
}

void GameHandleKeyPresses::HandleBackButton() {
    if (BackAction)
        BackAction(true);
}

void GameHandleKeyPresses::HandleGamePause() {
    if (PauseAction)
        PauseAction(isPaused);
}

void GameHandleKeyPresses::OnApplicationPause(bool paused) {
    // Stored before the call, because HandleGamePause passes this field on.
    isPaused = paused;
    if (paused)
        HandleGamePause();
}
