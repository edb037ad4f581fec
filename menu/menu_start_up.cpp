/*
 * Holds the start-up and leaving steps as free functions that work on the application's shared
 * state, chiefly App's static members and the displays' instance references. Displays, timers and
 * hooks are checked for null before use, so a scene lacking one skips that step. App::RTSMangr is
 * the exception: Finish and RecordStartUpExit use it unchecked, so it must exist before they run.
 */
#include "menu/menu_start_up.h"

#include "core/app/app.h"
#include "core/app/main_menu.h"
#include "core/boot/connecting_text.h"
#include "core/records/error_log.h"
#include "core/records/record_time_span.h"
#include "core/services/menu_services.h"
#include "core/services/test_system.h"
#include "core/transitions/iris_transition.h"
#include "core/transitions/logo_circles.h"
#include "engine/core/log.h"
#include "menu/fifo_caching_pool.h"
#include "menu/zarvo_title.h"

#include <fmt/format.h>

namespace menu_start_up {

void PointDisplaysAt(engine::Object* camera) {
    if (auto* ct = connectingtext::instance.get())
        ct->SetCamera(camera);
    if (auto* title = ZarvoTitle::instance.get())
        title->SetCamera(camera);
    if (auto* iris = IrisTransition::instance.get()) {
        // The iris object is switched on before it receives the camera.
        iris->object()->SetActive(true);
        iris->SetCamera(camera);
    }
    App::CurrMainCamera = camera;
    if (auto* circles = LogoCircles::instance.get())
        circles->SetCamera(camera);
}

void KeepAwakeWhileStarting() {
    MainMenu::InGame = false;
    MainMenu::SetSceneLoadsleepTimeout();
}

void Finish(bool HaveGoneToPlayGame) {
    if (App::US)
        App::US->UpdateUserHints();
    if (App::TestMode)
        if (auto* tests = engine::FindFirst<TestSystem>())
            tests->ReturnFromTest();
    if (auto* menu = MainMenu::instance.get())
        menu->SwitchToSleepTimeoutSystemSettingMainMenu();
    // The timer is stopped before the SaveAll below, so a save finds it already ended.
    if (auto setup = App::RTSMangr->Item("SETUP", 0))
        setup->Stop();
    // Back from a level the banner shows the player's new total score for a while.
    if (auto* title = ZarvoTitle::instance.get();
        title && HaveGoneToPlayGame && ZarvoTitle::ShowingZarvo)
        title->SwitchTitle();
    // For example, a later run with RTSSaveALLJustFirstRun set saves nothing, while a first run
    // saves whatever the setting. A return from a game never saves.
    if (!HaveGoneToPlayGame && (App::FirstRun() || !App::CSI->RTSSaveALLJustFirstRun))
        App::RTSMangr->SaveAll("STARTUP");
}

void RecordStartUpExit(const std::string& state) {
    // A missing timer counts as 0 seconds. With state "Login", 2.5 seconds and 12 pooled images
    // the message reads "Login. 2.5s,   ICDL=12"; without a pool the last part is left off.
    auto timer = App::RTSMangr->Item("GAMELOAD", 0);
    std::string message = fmt::format("{}. {}s", state, timer ? timer->CurrentTimeSecs() : 0.0f);
    if (App::_Temp_ImagePool)
        message += fmt::format(",   ICDL={}", App::_Temp_ImagePool->CurrentCount());
    if (MenuServices::SaveUALoginFailed)
        MenuServices::SaveUALoginFailed("Login Exit", message);
    ErrorLog("Login Exit", state, App::GameLogKey, message, App::CSI->SaveErrorLogStartupExit);
}

void LeaveOnce(bool OpenAppStore, const std::function<void()>& recordExit) {
    if (App::ExitingApplication)
        return;
    engine::Log::Info("ExitGameButton");
    // Set before the record and the advert, so a second press while the advert is up returns at
    // the check above.
    App::ExitingApplication = true;
    if (recordExit)
        recordExit();
    // OpenAppStore is captured by value because the callback may run after this function has
    // returned.
    App::ShowEndAdvertThen([OpenAppStore] {
        App& app = App::Instance();
        app.StartRoutine(app.CloseGame(OpenAppStore));
    });
}

}  // namespace menu_start_up
