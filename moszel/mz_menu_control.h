#pragma once
// The video-grid scene's own menu. While no puzzle is open the video shows whole with the
// menu panel over it; from there a new puzzle starts, the open one continues, or the player
// leaves. While a puzzle is open the menu is away and a back button brings it back. Opening
// and closing a puzzle slides the effect's cut-off between 0 (puzzle) and 1 (plain video).
// Each puzzle is recorded once as a saved game when it is replaced or the scene is left.
// The back key comes through the key handler beside it; the camera switching goes through
// the camera source, which reports no camera here.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/ease.h"
#include "engine/ui/label.h"

class CamView;
class EdgeLinesControl;
class GameHandleKeyPresses;
class MZGridProperties;
class VDOptionsdialog;
class VideoControl;
class VideoControlerUI;
struct MZGameProperties;

class MZMenuControl : public engine::Behaviour {
  public:
    // The menu panel.
    engine::Object* MainMenuUIE = nullptr;
    // The clip controller's object, shown with a library video only, and its panel.
    engine::Object* VideoControlerUI = nullptr;
    engine::Ref<::VideoControlerUI> VCUI;
    engine::Ref<engine::ui::Label> welldonetext;
    // Taken from this object at start when not set.
    engine::Ref<MZGridProperties> GRP;
    engine::Ref<EdgeLinesControl> ELC;
    engine::Ref<VideoControl> VC;
    engine::Ref<CamView> CV;
    // Taken from this object at start: the options panel, when the scene has one.
    engine::Ref<VDOptionsdialog> VOD;
    // The surface that shows the camera picture.
    engine::Object* WebCamPlane = nullptr;
    // Taken from this object at start: the back key and the application's pause.
    engine::Ref<GameHandleKeyPresses> GHKP;
    // What draws the controls; off in the test-something mode.
    engine::Object* ControlsCamera = nullptr;
    // The next-camera button.
    engine::Object* SwitchCameraButton = nullptr;
    // Shown while a puzzle is open (its back button); inactive while the menu shows.
    engine::Object* MZGameCanvas = nullptr;
    engine::Object* ContinueButton = nullptr;
    engine::Object* GameBackButton = nullptr;
    bool GameOpen = false;
    bool Init = false;
    float GameContinueButtTimeSec = 1;
    engine::ui::Ease GameContinueuttEase = engine::ui::Ease::Linear;
    float GameRetButtTimeSec = 0.5f;
    engine::ui::Ease GameRetButtEase = engine::ui::Ease::Linear;
    float GameLoadEffectTimeSecs = 1;

    void Start() override;
    void Update() override;

    // The last game's options into the grid model and the players.
    void GetLastMZSetup();
    // The Continue button shows exactly while the grid's puzzle is unsolved.
    void SetContinueButton();
    void SetupGamefromProperties(const MZGameProperties& properties);
    // Activates the menu panel; the clip controller too when asked.
    void ShowMainMenu(bool ShowVideoControls);
    void HideMainMenu();
    void ShowBackButton();
    void HideBackButton();
    // Reopens the open puzzle after a short wait and the cut-off's slide.
    void ContinueGame();
    // A new puzzle of the options panel's choices (the last options when there is none).
    void NewMoszelGame();
    // Closes the open puzzle (kept for Continue) and shows the menu.
    void ReturnToMainMenuFromGame();
    // Back (button or key): to the menu while a puzzle is open, otherwise out of the scene.
    void HandleBackButton(bool test);
    void HandlePauseButton(bool /*IsPaused*/) {}
    void SaveStartEndChanges();
    // Shows (with the settings' well-done text) or hides the solved message.
    void ShowWellDone(bool enable);
    // Pulses the solved message: x and y scale 0.7 + 0.3 sin(2 pi t).
    void WellDoneAnimate();
    // Leaves the scene: the open puzzle is recorded and the spot-the-difference geometry is
    // put back first.
    void MainMenuFromMoszel();
    // The next-camera button shows only in a camera game with more than one camera.
    void SetupSwitchCameraButton();
    void TestControlsCamera();
    // The camera used last (stored "DefaultCamNumber", 0 when none).
    static int DefCam();
    static void SetDefCam(int id);
    void SwitchToCameraDefault();
    void SwitchToNextCamera();
    // The clip video stops and its control goes away; the camera surface shows camera id.
    void SwitchToCamera(int id);
    // Back from the camera to the clip video.
    void SwitchToVideo();

  private:
    void FollowCameraPicture();
    engine::Routine IEnumContinueGame();
    engine::Routine IEnumNewMoszelGame();
    engine::Routine IEnumCloseGame();
    // Slides the effect's cut-off from one value to another.
    engine::Routine SlideCutoff(float from, float to, float seconds, engine::ui::Ease ease);
    MZGameProperties ChosenProperties() const;
    engine::RoutineHandle closing_;
};

// An empty component of the scene.
class MZMenControl : public engine::Behaviour {};
