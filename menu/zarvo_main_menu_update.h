#pragma once
// The main menu's controller. The scene is entered after sign-in and after every game: the
// controller sets up the screen, builds the level grid (this game's levels and the
// video-grid game's, by the running game), waits until the grid has its first screenful of
// icons, shows the paced advert after a game and stores the start-up timings. It also owns
// leaving the application from the menu. Long work is a state machine over
// ZMProgressStatus that the per-frame step advances.
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "menu/zr_grid_setup.h"

#include <string>
#include <string_view>

class MenuSceneDisplay;
class BasicGridAdapter;

enum class ZMProgressStatus {
    Waiting = 0,
    GameStartSeqStart = 1,
    LoadButtons = 2,
    SetupScreenForDisplay = 3,
    BackFromGame = 4,
    Finished = 5,
    RunningMenu = 6,
    Error = 7,
};
std::string_view ZMProgressStatusName(ZMProgressStatus s);

class ZarvoMainMenuUpdate : public engine::Behaviour {
  public:
    engine::Ref<MenuSceneDisplay> SD;
    ZRGridSetup ZRG;
    engine::Ref<BasicGridAdapter> BGA;
    engine::Object* MainCamera = nullptr;
    ZMProgressStatus pInitialised = ZMProgressStatus::GameStartSeqStart;
    std::string InitErrorMsg = "InitErrorMsg";
    bool HaveGoneToPlayGame = false;

    ZMProgressStatus Initialised() const { return pInitialised; }
    void SetInitialised(ZMProgressStatus s) { pInitialised = s; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void StartUpProcess();
    void FinishedSetupSceneButtonsLoadButtons() { pInitialised = ZMProgressStatus::LoadButtons; }
    void StartLevelButtonLoad();
    // Leaves the application, once.
    void ExitGameButton(bool OpenAppStore);
    void ExitAppWithPause(float Pause, bool OpenAppStore);
    void ShowRewardBasedVideo();
    void ShowTestRewardBasedVideo();
    // Records a start-up the player left before the menu ran.
    void CheckIfExitDuringStartup();

  private:
    void Finish();
    engine::Routine PauseThenExit(float Pause, bool OpenAppStore);
    engine::EventToken quitToken_ = 0;
};
