#pragma once
// The controller of the play scene ("Main Game"). When the scene starts it resets the game
// and then, once per frame, advances the start-up: it waits for the current game's level
// JSON and video, takes the processed level, prepares the video (a file, a web address, or
// a clip inside a downloaded bundle), builds the markers, shows "Get Ready!" and starts
// playing. From then on the frame loop runs: frame numbers, loops and skipped frames, tap
// locks ending, the markers and the score line on each new frame, and the end of the level
// by its game type. Leaving (success, the back key, the error dialog, the application's
// quit) goes through one exit routine that saves the play details once and returns to the
// main menu or closes the application.
//
// Streaming is tested first when the current game asks for it; a stream that fails or does
// not prepare in time falls back to a download without a dialog. Every other video error
// writes its record and shows the error dialog; the level then waits for "Close".
//
// The controller's files: scr_startup.cpp (start-up and video errors), scr_loop.cpp (the
// frame loop and the level's end), scr_exit.cpp (leaving, keys and saving).
#include "core/app/app.h"
#include "core/app/play_settings.h"
#include "engine/bundles/asset_bundle.h"
#include "engine/core/application.h"
#include "engine/core/behaviour.h"
#include "engine/core/clock.h"
#include "engine/core/math.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/video/video_player.h"
#include "play/level_obj.h"
#include "play/scr_enums.h"
#include "play/video_stutter_source.h"

#include <cstdint>
#include <memory>
#include <string>

class Dialog;
class GameDisplay;
class MagnGlassControl;
class ScoreManager;
class SpriteManager;
class TestCompleteLevel;
class VideoStutterBehaviour;
class FrameRateScript;
class Android41Fix;
class ICurrentGameAccess;
struct MagnGlProperties;
struct MenuListItem;
struct MenuSystem;

// Ten years ahead: a load moment not reached yet.
inline engine::Clock::time_point FarAhead() {
    return engine::Clock::Now() + std::chrono::hours(24 * 3650);
}

class scr : public engine::Behaviour {
  public:
    // Instance fields ------------------------------------------------------------------
    GMProgressStatus Initialised = GMProgressStatus::NotStarted;
    // The scene's video player; shared so the watchdog and the stutter monitor never read
    // one that is gone.
    std::shared_ptr<engine::VideoPlayer> GVP = std::make_shared<engine::VideoPlayer>();
    engine::Ref<engine::ui::Label> status;
    engine::Ref<engine::ui::Label> FrameNumberText;
    engine::Ref<engine::ui::Label> VideoFileText;
    engine::Ref<engine::ui::Canvas> SpriteCanvas;
    engine::Ref<engine::ui::Canvas> MagCanvas;
    engine::Object* MainCamera = nullptr;
    // The template of the video-error dialog (the scene's message dialog).
    engine::Ref<Dialog> DialogTemplate;
    std::string VPErrmessage;
    engine::Vec2 last_mp{0, 0};
    int currframe = 0, lastframeno = 0, lastVPframeno = 0, VidLoopCount = 0;
    float WebGlFrameRateCorrection = 1;
    std::int64_t LastTimeSecs = -1;
    // The scene runs alone during development (the developer start-up sets it).
    bool EditorSceneTest = false;
    engine::Ref<ScoreManager> SCM;
    engine::Ref<Android41Fix> AF;
    engine::Ref<FrameRateScript> FRS;
    engine::Ref<SpriteManager> SM;
    // The automatic completion test (runs only when the settings ask for it).
    engine::Ref<TestCompleteLevel> TCL;
    // The magnifying glass (closed when the level ends or is left).
    engine::Ref<MagnGlassControl> MGC;
    std::string StreamingText = "Streaming";
    int LastProgress = 0;
    engine::Ref<Dialog> VidErrorDlg;
    int FrameCalcOffset = 0;
    int CurrentFrameNo = 0;
    bool CloseGameTransitionDone = false;

    // Class-wide fields ----------------------------------------------------------------
    static inline std::shared_ptr<engine::VideoPlayer> VP;
    static inline engine::Ref<GameDisplay> GD;
    static inline std::shared_ptr<levelobj> level = std::make_shared<levelobj>("", "");
    static inline engine::Clock::time_point startloadtime = FarAhead();
    static inline engine::Clock::time_point FinishLoadtime = FarAhead();
    static inline engine::Clock::time_point startvidloadtime = FarAhead();
    static inline engine::Clock::time_point finishvidloadtime = FarAhead();
    static inline engine::Clock::time_point StartPrepareTime = engine::Clock::Now();
    static inline std::int64_t LastFoundTrackerCount = -1;
    static inline std::int64_t LastFoundBonusTrackerCount = -1;
    static inline float AvgFrameRate = 0;
    static inline bool ExitingApplication = false;
    static inline bool TestMode = false;
    static inline int TestNumber = 1;
    static inline std::shared_ptr<CurrentSettings> CSI;
    static inline std::string VidFileName;
    static inline std::string VidPlayFullFileName;
    static inline PlaySettings CPS;
    static inline engine::Ref<VideoStutterBehaviour> VSB;

    // The developer start-up's menu-system file and test level (command-line options of
    // the program; empty: the developer start-up has nothing to load).
    static inline std::string TestMenuSystemFile;
    static inline std::string TestLevelCode;
    // The scene was started alone from the command line: at its end the program closes.
    static inline bool RunAlone = false;
    // Nobody can tap in a run without a window: the developer start-up then plays the level
    // by itself (the automatic completion test), so the run ends with the level.
    static inline bool PlaysItself = false;

    // The bundle the level's video came in; only this controller's, unloaded by it alone.
    std::shared_ptr<engine::AssetBundle> VideoBundle;

    // Engine calls ---------------------------------------------------------------------
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Start-up (scr_startup.cpp) -------------------------------------------------------
    void ResetGame();
    void StartUpUpdate();
    // The start of play (status ReadyToPlay): speed, frame correction, game time.
    void ReadyToPlay();
    void SetVidLoadProgress(int progress, bool Override);
    void SetStatusText(const std::string& text);
    void PrepareVideo();
    void SetupVideoObject(bool StartPreparing);
    engine::Routine VPPrepare();
    bool IsVideoPrepared();
    bool VPPlay();
    void LoadAssetBundle();
    void VidError(std::string message, GMGameError error);
    void VidErrorDialog(const std::string& message, GMGameError error);
    bool VidErrorDialogReturnToMainMenu();
    void CloseVidErrorDialogReturnToMainMenu();
    void StartCGDownload();
    void TestStartUp();
    static std::shared_ptr<MenuSystem> GetJSONMenuSysFromFile(const std::string& FileName);
    void StartTestComplete();
    void SetCameras();
    void ClearText();
    // Shows (alpha 1) or hides (alpha 0) a canvas; both of the scene's canvases at once.
    static void SetCanvas(engine::ui::Canvas* canvas, bool enable, float alpha);
    void EnableAllMainMenuCanvas(bool enable);
    void WaitForSomeSecs(GMProgressStatus next);

    // Frame loop and level end (scr_loop.cpp) ------------------------------------------
    int FrameCalc();
    // The frame number of a player frame, by the correction and the offsets.
    int FrameFor(std::int64_t playerFrame) const;
    void UpdateGame();
    void DrawScores();
    void LevelSuccessCompletedEvent();
    engine::Routine LoadNextLevel(std::string LevelCode);
    engine::Routine SuccessExitApp();
    void VidEndPoint();
    void VideoTestEnded();
    void StopTestComplete();

    // The tap test (scr_taps.cpp) -----------------------------------------------------
    // A tap at a screen point (unzoomed): finds the differences under it, else a miss.
    void HandleButtonDown(engine::Vec2 ScreenClickLoc, bool MagnGlassUsed,
                          const MagnGlProperties* MgGlProp);

    // Leaving, keys and saving (scr_exit.cpp) ------------------------------------------
    void ExitApp(bool EarlyUserExit);
    engine::Routine ExitAppIEnum(bool CloseApp, bool EarlyUserExit);
    void CloseMainMenuTransition() { CloseGameTransitionDone = true; }
    void HandleBackButton();
    void ScreenExitButton();
    void HandlePauseButton();
    // The application's quit: refused while the exit routine saves and closes.
    bool HandleQuit();
    void SceneLoadExit();
    // The hints dialog (scr_hints.cpp): the hints button, the level's hint bundle handed
    // to the dialog when the level is ready, and the back key while the dialog is open.
    void ShowHints();
    void SetHintsBundle();
    bool HintsDialogTakesBack();
    void SaveGamePlayDetails(bool EarlyUserExit, bool MidGameSave);

    // The view of the current game (App::gameServices().CurrentGameAccess); a do-nothing
    // view when none is registered.
    static ICurrentGameAccess& CG();
    // The frame number of the scene's controller (0 without one).
    static int CurrentFrame();

    // Every class-wide field back to its first value (tests, a new run).
    static void ResetClassState();

  private:
    void OnPlayerError(const std::string& message);

    // What the stutter monitor reads of this controller.
    class StutterSource : public VideoStutterSource {
      public:
        explicit StutterSource(scr& owner) : owner_(owner) {}
        bool IsLevelPlaying() const override;
        int CurrentVidFrameNo() const override;
        int LevelNumFrames() const override;
        int VidLoopCount() const override;
        bool UsePinchZooom() const override;
        bool useMagnifyingGlass() const override;
        float GameLogSeconds() const override;
        float AvgFrameRate() const override;
        std::string MovieQuality() const override;
        std::string SceneCode() const override;
        std::string LevelCode() const override;
        void PauseVideo() override;
        void PlayVideo() override;

      private:
        scr& owner_;
    };
    StutterSource stutterSource_{*this};

    // The pinch zoom is on (the tap surface's zoom mode).
    bool UsePinchZoomActive() const;

    // The exit routine runs (its save and close happen once); a quit asked meanwhile
    // makes it close the application at its end; the close itself has been asked for.
    bool exitRoutineRunning_ = false;
    bool quitRequested_ = false;
    bool closingApp_ = false;
    // The play details were saved when the level succeeded; leaving saves them no more.
    bool savedAtSuccess_ = false;
    bool prepareRequested_ = false;
    engine::EventToken errorToken_ = 0;
    engine::EventToken quitToken_ = 0;
    bool quitListening_ = false;
};
