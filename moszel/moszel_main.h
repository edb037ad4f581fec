#pragma once
// The controller of the scene "Moszel", the video-grid game's play scene. It reads the
// current game's load type, waits for a built-in level's video to download or stream,
// prepares and starts the video through VideoControl, then hands the screen to the in-scene
// menu. While the scene runs it keeps the frame loop (frame counters, the solved event, the
// developer frame counter), reports video errors in a dialog, changes to another video when
// asked, and leaves for the main menu (or closes the application) once.
//
// The status machine: NotStarted -> (TestWait ->) WaitingforLoadLevel -> Initialising ->
// WaitingforVid -> ReadyToPlay -> RunOptions -> Finished (the running state). A stream that
// fails or does not prepare in time goes back through LoadLevel as a download; any other
// video error ends in VidLoadFailed with the dialog, which leaves the scene on "Close".
//
// Files: moszel_main.cpp (start-up and status machine), moszel_main_video.cpp (preparation,
// time-outs and video errors), moszel_main_exit.cpp (changing videos, leaving).
#include "core/services/moszel_services.h"
#include "core/settings/current_settings.h"
#include "engine/core/behaviour.h"
#include "engine/core/clock.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "play/scr_enums.h"

#include <cstdint>
#include <memory>
#include <string>

class Dialog;
class LogoCircles;
class connectingtext;
class FadeObjectInOut;
class FrameRateScript;
class KWVideoplayer;
class MZMenuControl;
class VideoControl;
struct MZVid;
struct MZVidClipList;

class MoszelMainController : public MoszelMain {
  public:
    GMProgressStatus Initialised = GMProgressStatus::NotStarted;
    // Set by the scene.
    engine::Ref<KWVideoplayer> VP;
    engine::Ref<VideoControl> VC;
    engine::Ref<MZMenuControl> MZMC;
    engine::Ref<engine::ui::Label> FrameNumberText;
    engine::Object* DevPanel = nullptr;
    engine::Ref<engine::ui::Canvas> BaseCanvas, GameCanvas;
    engine::Ref<FadeObjectInOut> BaseFader, GameFader;
    engine::Object* MainCamera = nullptr;
    engine::Ref<Dialog> dialogPrefab;
    engine::Ref<FrameRateScript> FRS;
    std::string TestYoutTubeURL;
    // The persistent connecting display and logo circles, taken at start.
    engine::Ref<connectingtext> CT;
    engine::Ref<LogoCircles> LogCirc;

    // Run-time state.
    std::string VPErrmessage;
    engine::Clock::time_point startloadtime, FinishLoadtime;
    engine::Clock::time_point startvidloadtime, finishvidloadtime, StartPrepareTime;
    std::int64_t lastframeno = 0, lastVPframeno = 0;
    int VidLoopCount = 0;
    std::int64_t LastTimeSecs = -1;
    float AvgFrameRate = 0;
    std::int64_t currframe = 0;
    bool TestMode = false;
    int TestNumber = 1;
    std::string VidPlayFullFileName;
    std::shared_ptr<MZVid> CurrentMZVid;
    std::shared_ptr<MZVidClipList> CurrentMZVCL;
    bool EditorSceneTest = false;
    engine::Ref<GridProperties> GRP;
    bool UseAudio = false;
    engine::Ref<Dialog> VidErrorDlg;
    bool ShowingVidErrorDlg = false;

    MoszelMainController();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // MoszelMain.
    void ClearText() override;
    void ExitApp() override;

    void ChangeVideo(std::shared_ptr<MZVid> NewVidFile);
    void ChangetoVidClipList(std::shared_ptr<MZVidClipList> MZVCL);
    void ChangeLevelVideo(const std::string& LevelCode);
    void StartVidDownLoad(const std::string& LevelCode);
    void ChangeVideoToDefault() { ChangeLevelVideo("MOSZEL-PROMVID"); }
    void ClearLevel();
    void EnableAllMainMenuCanvas(bool enable);
    void FadeOutControls(float t);
    void LevelSuccessFadeOutControls(float t);
    void LevelSuccessCompletedEvent();
    void SetVidLoadProgress(int Progress);
    void VidError(const std::string& ErrMessage, GMGameError GMErr);
    void VideoTestEnded();
    void VidEndPoint();

    // Steps of the status machine and the video (moszel_main_video.cpp).
    void PrepareVideo(float CheckFrameRate, int CheckFrameCount, float playbackSpeed);
    bool IsVideoPrepared();
    bool VPPlay();

  private:
    void StartUpUpdate();
    void TestStartUp();
    void GameLoop();
    void ShowVidErrorDialog(const std::string& ErrMessage, GMGameError GMErr);
    // Whether a failed player's video should leave the library: only when its file is gone
    // or is not a video; a time-out or a lost connection keeps it.
    bool VideoIsUnplayable(GMGameError GMErr) const;
    engine::Routine PrepareRoutine(float CheckFrameRate, int CheckFrameCount, float playbackSpeed);
    engine::Routine PauseThen(double seconds, GMProgressStatus next);
    engine::Routine ExitRoutine(bool CloseApp);
    bool HandleQuit();

    std::shared_ptr<CurrentSettings> CSI;
    bool ExitingApplication = false;
    bool playerErrorSeen_ = false;
    bool exitRoutineRunning_ = false, quitRequested_ = false, closingApp_ = false;
    engine::EventToken errorToken_ = 0, quitToken_ = 0;
    bool errorSubscribed_ = false;
};
