/*
 * Takes the main menu through its start-up as a state machine: Update runs one step a frame until
 * RunningMenu, then does nothing. Start chooses the entry state, and a return from a game passes
 * through BackFromGame first. Once the scene buttons are done, StartLevelButtonLoad builds
 * App::GridMenuItems and starts the grid, and the remaining states wait for the scene and finish.
 * A REDRAWGRID event calls StartLevelButtonLoad again, which sets the state back so that those
 * last steps repeat.
 */
#include "menu/zarvo_main_menu_update.h"

#include "core/app/app.h"
#include "core/app/event_manager.h"
#include "core/app/main_menu.h"
#include "core/boot/check_start_up_config.h"
#include "core/boot/connecting_text.h"
#include "core/menu_system/menu_system.h"
#include "core/records/error_log.h"
#include "core/records/record_time_span.h"
#include "core/screen/kw_screen_orientation.h"
#include "core/services/menu_services.h"
#include "core/services/services.h"
#include "core/services/test_system.h"
#include "core/transitions/iris_transition.h"
#include "core/zrf/zrf_frame_rate.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "menu/basic_grid_adapter.h"
#include "menu/fifo_caching_pool.h"
#include "menu/menu_scene_display.h"
#include "menu/menu_start_up.h"
#include "menu/my_grid_item_model.h"
#include "menu/video_grid_tiles.h"
#include "menu/zarvo_title.h"

#include <fmt/format.h>

// CheckIfExitDuringStartup puts this text in the start-up exit record, so changing a string
// changes what is recorded.
std::string_view ZMProgressStatusName(ZMProgressStatus s) {
    switch (s) {
        case ZMProgressStatus::Waiting:
            return "Waiting";
        case ZMProgressStatus::GameStartSeqStart:
            return "GameStartSeqStart";
        case ZMProgressStatus::LoadButtons:
            return "LoadButtons";
        case ZMProgressStatus::SetupScreenForDisplay:
            return "SetupScreenForDisplay";
        case ZMProgressStatus::BackFromGame:
            return "BackFromGame";
        case ZMProgressStatus::Finished:
            return "Finished";
        case ZMProgressStatus::RunningMenu:
            return "RunningMenu";
        case ZMProgressStatus::Error:
            return "Error";
    }
    return "Unknown";
}

void ZarvoMainMenuUpdate::Start() {
    engine::Log::Info("MainMenuUpdate.start");
    App::RTSMangr->Item("GAMELOAD", 0);
    menu_start_up::PointDisplaysAt(MainCamera);
    if (!SD)
        SD = object()->GetComponent<MenuSceneDisplay>();
    ZRF::X::SetScreenFrameRate();

    InitErrorMsg.clear();
    App::ExitingApplication = false;
    menu_start_up::KeepAwakeWhileStarting();
    CheckStartUpConfig::RunTest = false;
    if (auto& send = App::signInServices().CreateAndSendLevelStartEndEventLog)
        send(App::CurrentLevelCode, false);
    if (MainMenu::GoneToPlayGame) {
        // The shared flag is moved into this menu and cleared below, so a later Start that does
        // not follow a game counts as a fresh one.
        HaveGoneToPlayGame = true;
        pInitialised = ZMProgressStatus::BackFromGame;
    } else {
        pInitialised = ZMProgressStatus::GameStartSeqStart;
    }
    MainMenu::GoneToPlayGame = false;
    if (App::MS)
        if (auto list = App::MS->CurrentMenuList())
            engine::Log::Info("Menu list: {}", list->name);

    // The quit handler holds a Ref instead of a plain this, so it can tell when the menu is gone.
    engine::Ref<ZarvoMainMenuUpdate> self(this);
    quitToken_ = engine::Application::AddWantsToQuit([self] {
        ZarvoMainMenuUpdate* menu = self.get();
        // Returning true lets the quit go ahead. Otherwise it is refused and turned into
        // ExitGameButton, so a quit from outside takes the same way out as the menu's own button.
        if (!menu || App::ExitingApplication)
            return true;
        menu->ExitGameButton(false);
        return false;
    });
}

void ZarvoMainMenuUpdate::OnDestroy() {
    if (quitToken_)
        engine::Application::RemoveWantsToQuit(quitToken_);
    // Zero marks the handler as removed, so a second call does not remove it again.
    quitToken_ = 0;
    EventManager::StopListening(EventManager::REDRAWGRID, this,
                                &ZarvoMainMenuUpdate::StartLevelButtonLoad);
}

void ZarvoMainMenuUpdate::Update() {
    if (pInitialised != ZMProgressStatus::RunningMenu)
        StartUpProcess();
}

void ZarvoMainMenuUpdate::StartUpProcess() {
    MenuSceneDisplay* sd = SD.get();
    switch (pInitialised) {
        case ZMProgressStatus::GameStartSeqStart: {
            // Set before SetupSceneButtons is called: if the callback ran within that call, a
            // later assignment would overwrite the state it had set. Without a display no callback
            // will come, so the state goes straight to LoadButtons.
            pInitialised = ZMProgressStatus::Waiting;
            engine::Ref<ZarvoMainMenuUpdate> self(this);
            if (sd)
                sd->SetupSceneButtons(
                    [self] {
                        if (auto* menu = self.get())
                            menu->FinishedSetupSceneButtonsLoadButtons();
                    },
                    true);
            else
                pInitialised = ZMProgressStatus::LoadButtons;
            if (App::SystemShowAds() && MenuServices::InitAdNetwork)
                MenuServices::InitAdNetwork();
            break;
        }
        case ZMProgressStatus::LoadButtons:
            StartLevelButtonLoad();
            break;
        case ZMProgressStatus::SetupScreenForDisplay:
            // Tried again each frame until the scene has started; with no display there is nothing
            // to wait for. The orientation event then makes listeners such as UserSetupPanel lay
            // themselves out.
            if (!sd || sd->SceneStarted) {
                EventManager::TriggerEvent(EventManager::ORIENTCHANGE);
                pInitialised = ZMProgressStatus::Finished;
            }
            break;
        case ZMProgressStatus::BackFromGame:
            // The state moves on before the video is requested, so this step runs once and the
            // normal sequence follows in the next frame.
            pInitialised = ZMProgressStatus::GameStartSeqStart;
            if (MenuServices::ShowTimedVideo)
                MenuServices::ShowTimedVideo();
            break;
        case ZMProgressStatus::Finished:
            Finish();
            break;
        case ZMProgressStatus::Error:
            engine::Log::Warning("Start Fail InitErrorMsg- {}", InitErrorMsg);
            if (sd)
                sd->SetConnectingText("Ooops Error" +
                                      (InitErrorMsg.empty() ? "" : "-\n" + InitErrorMsg));
            // Ends the sequence, so the error is logged and shown once instead of every frame.
            pInitialised = ZMProgressStatus::RunningMenu;
            break;
        case ZMProgressStatus::Waiting:
        case ZMProgressStatus::RunningMenu:
            break;
    }
}

void ZarvoMainMenuUpdate::StartLevelButtonLoad() {
    EventManager::ResetListening(EventManager::REDRAWGRID);
    // This method runs again on every redraw; removing the handler before adding it leaves one
    // registration rather than one more each time.
    EventManager::StopListening(EventManager::REDRAWGRID, this,
                                &ZarvoMainMenuUpdate::StartLevelButtonLoad);
    EventManager::StartListening(EventManager::REDRAWGRID, this,
                                 &ZarvoMainMenuUpdate::StartLevelButtonLoad);
    EventManager::TriggerEvent(EventManager::PROGRESSBAREVENT);
    const bool portrait =
        KWScreenOrientationManager::CurrentScreenOrientation == KWScreenOrientation::Portrait;
    // Drops the tiles of the previous build. Null also means that no tiles have been added yet,
    // which the tests below rely on.
    App::GridMenuItems = nullptr;
    MenuSceneDisplay* sd = SD.get();
    if (App::ShowZarvo()) {
        auto list = App::MS ? App::MS->CurrentMenuList() : nullptr;
        ZRG.loadOSALevelButtons(list, sd, true, portrait);
    }
    if (App::ShowMoszel()) {
        // The information tile goes with the first tiles of the grid: the levels' when this
        // game added none (none shown, or none to show); the videos' only when this game is
        // not shown at all.
        const bool zarvoTilesAdded = App::GridMenuItems && !App::GridMenuItems->empty();
        if (!App::GridMenuItems)
            App::GridMenuItems = std::make_shared<std::vector<std::shared_ptr<MyGridItemModel>>>();
        // With 12 tiles from this game, neither call asks for an information tile. With this game
        // shown but empty, only the levels' call does; with it not shown, both do.
        VideoGridTiles::Current().AppendLevelTiles(sd, !zarvoTilesAdded);
        VideoGridTiles::Current().AppendUserVideoTiles(sd, !App::ShowZarvo());
    }
    // No tiles at all (an empty menu, none for this orientation) is an empty grid, not a wait
    // that never ends.
    if (!App::GridMenuItems)
        App::GridMenuItems = std::make_shared<std::vector<std::shared_ptr<MyGridItemModel>>>();
    // Without a grid nothing here would report the scene as started, and SetupScreenForDisplay
    // would wait forever, so the flag is set directly.
    if (auto* bga = BGA.get())
        bga->StartGrid();
    else if (sd)
        sd->SceneStarted = true;
    pInitialised = ZMProgressStatus::SetupScreenForDisplay;
}

void ZarvoMainMenuUpdate::Finish() {
    // Set first, so Update does not finish twice and an exit from here on no longer counts as one
    // during start-up.
    pInitialised = ZMProgressStatus::RunningMenu;
    menu_start_up::Finish(HaveGoneToPlayGame);
}

void ZarvoMainMenuUpdate::ExitGameButton(bool OpenAppStore) {
    menu_start_up::LeaveOnce(OpenAppStore, [this] { CheckIfExitDuringStartup(); });
}

void ZarvoMainMenuUpdate::ExitAppWithPause(float Pause, bool OpenAppStore) {
    StartRoutine(PauseThenExit(Pause, OpenAppStore));
}

// Both parameters are taken by value, so the coroutine keeps its own copies across the pause.
engine::Routine ZarvoMainMenuUpdate::PauseThenExit(float Pause, bool OpenAppStore) {
    co_await engine::Seconds(Pause);
    ExitGameButton(OpenAppStore);
}

void ZarvoMainMenuUpdate::ShowRewardBasedVideo() {
    if (MenuServices::ShowRewardBasedVideo)
        MenuServices::ShowRewardBasedVideo(false);
}

void ZarvoMainMenuUpdate::ShowTestRewardBasedVideo() {
    if (MenuServices::ShowRewardBasedVideo)
        MenuServices::ShowRewardBasedVideo(true);
}

void ZarvoMainMenuUpdate::CheckIfExitDuringStartup() {
    // Only an exit from an unfinished first start is recorded, with the state it had reached, such
    // as "Waiting"; a menu entered after a game is left out.
    if (pInitialised == ZMProgressStatus::RunningMenu || HaveGoneToPlayGame)
        return;
    menu_start_up::RecordStartUpExit(std::string(ZMProgressStatusName(pInitialised)));
}
