/*
 * Keeps one menu object alive across scene loads and controls how long the screen stays awake.
 * Sleep is switched off while scenes load; once the menu is up, a delayed routine puts the
 * settings' time-out in force, unless a level is running by then.
 */
#include "core/app/main_menu.h"

#include "core/app/app.h"
#include "engine/core/device.h"

void MainMenu::Awake() {
    if (instance && instance.get() != this) {
        // Makes Start do nothing on this copy, should it still be called.
        duplicate_ = true;
        engine::Destroy(object());
        return;
    }
    instance = this;
}

void MainMenu::Start() {
    if (duplicate_)
        return;
    engine::DontDestroyOnLoad(object());
    App::RTSMangr->Item("GAMESTART", 0);
}

void MainMenu::OnDestroy() {
    if (instance.get() == this)
        instance.reset();
}

void MainMenu::SetSceneLoadsleepTimeout() {
    engine::Screen::SetSleepTimeout(-1);
}

void MainMenu::SwitchToSleepTimeoutSystemSettingMainMenu() {
    float wait = App::CSI->InitScreenBackGamesleepTimeout;
    if (InitStart) {
        // Cleared at once, so the second call on this object already takes the back-from-game
        // wait.
        InitStart = false;
        wait = App::CSI->InitScreenWaitsleepTimeout;
    }
    StartRoutine(SwitchToSleepTimeoutSystemSetting(wait));
}

engine::Routine MainMenu::SwitchToSleepTimeoutSystemSetting(float WaitSecs) {
    co_await engine::Seconds(WaitSecs);
    // Read after the wait: a level may have started meanwhile, or the settings changed.
    if (!InGame)
        engine::Screen::SetSleepTimeout(App::CSI->InitScreensleepTimeout);
}
