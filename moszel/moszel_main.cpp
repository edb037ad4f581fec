// MoszelMainController: start-up, the status machine and the frame loop.
#include "moszel/moszel_main.h"

#include "core/app/app.h"
#include "core/boot/connecting_text.h"
#include "core/menu_system/menu_system.h"
#include "core/player/level_states.h"
#include "core/player/user_settings.h"
#include "core/records/event_log.h"
#include "core/sound/music_player.h"
#include "core/transitions/iris_transition.h"
#include "core/transitions/logo_circles.h"
#include "core/ui/fade_object_in_out.h"
#include "core/zrf/zrf_frame_rate.h"
#include "data/content/current_game.h"
#include "engine/core/application.h"
#include "engine/core/device.h"
#include "engine/core/log.h"
#include "menu/fifo_caching_pool.h"
#include "menu/zarvo_title.h"
#include "moszel/kw_videoplayer.h"
#include "moszel/mz_menu_control.h"
#include "moszel/mz_vid.h"
#include "moszel/mz_vid_list.h"
#include "moszel/vid_clip_panel.h"
#include "moszel/video_control.h"
#include "play/game_log.h"

#include <algorithm>
#include <chrono>

namespace {

// Ten years ahead: a moment that has not happened yet.
engine::Clock::time_point FarAhead() {
    return engine::Clock::Now() + std::chrono::hours(24 * 3650);
}

constexpr double kOpeningPauseSecs = 0.7;
// A sample link for the developer start-up when the scene gives none.
constexpr const char* kSampleVideoSiteId = "sample";

}  // namespace

MoszelMainController::MoszelMainController()
    : startloadtime(engine::Clock::Now()),
      FinishLoadtime(engine::Clock::Now()),
      startvidloadtime(FarAhead()),
      finishvidloadtime(FarAhead()),
      StartPrepareTime(FarAhead()) {}

// Picks the status at which the machine enters, by the load type. Order matters: CSI is taken
// before TestStartUp, which writes to it, and the developer panel and ClearLevel come after the
// branch because TestStartUp turns on DevMode and EditorSceneTest, which they read.
void MoszelMainController::Start() {
    startloadtime = engine::Clock::Now();
    ZRF::X::SetScreenFrameRate();
    CSI = App::CSI;
    GRP = object()->GetComponent<GridProperties>();
    CT = connectingtext::instance;
    LogCirc = LogoCircles::instance;
    startvidloadtime = engine::Clock::Now();
    finishvidloadtime = FarAhead();
    VPErrmessage.clear();
    // The handler captures this, so OnDestroy has to remove it by the token kept here.
    quitToken_ = engine::Application::AddWantsToQuit([this] { return HandleQuit(); });

    if (!App::CG) {
        VidPlayFullFileName = "TestStartUp FN";
        TestStartUp();
    } else {
        switch (App::CG->Type) {
            case CurrentGame::CGLoadType::AddMZVidYT:
            case CurrentGame::CGLoadType::AddMZVidGal:
            case CurrentGame::CGLoadType::AddMZVidFB:
                // Adding a video has nothing to load or prepare yet, so the machine goes straight
                // to the step that opens the add-video panel.
                Initialised = GMProgressStatus::RunOptions;
                break;
            case CurrentGame::CGLoadType::MZCam:
                // The camera skips the load and PrepareVideo steps and goes straight to polling
                // IsVideoPrepared.
                Initialised = GMProgressStatus::WaitingforVid;
                UseAudio = false;
                break;
            case CurrentGame::CGLoadType::MZVid:
                UseAudio = true;
                CurrentMZVid = App::CG->MV;
                Initialised = GMProgressStatus::NotStarted;
                break;
            default:
                VidPlayFullFileName = App::CG->VF ? App::CG->VF->PlayFileName : "";
                Initialised = GMProgressStatus::NotStarted;
                break;
        }
    }
    if (DevPanel)
        DevPanel->SetActive(CSI->DevMode);
    ClearLevel();
    ExitingApplication = false;
    TestMode = App::TestMode;
    TestNumber = App::TestNumber;
    engine::Screen::SetSleepTimeout(-1);  // never, while the scene runs
}

void MoszelMainController::OnDestroy() {
    engine::Application::RemoveWantsToQuit(quitToken_);
    // The token means something only after a subscription, and the control or its player may be
    // null by now, so each is tested before Remove.
    if (errorSubscribed_ && VC && VC->CurrentVC())
        VC->CurrentVC()->VP->errorReceived.Remove(errorToken_);
}

// Runs when the scene starts with no current game and creates the shared state itself: scores,
// image pool, video list and a local game. It enters at Initialising, so the fades and the load
// wait of the earlier states are skipped.
void MoszelMainController::TestStartUp() {
    CSI->DevMode = true;
    EditorSceneTest = true;
    App::UserLevelScores = std::make_shared<LevelStates>();
    App::OverrideVidQuality = 7;
    App::ResetGameTimes();
    CSI->SaveMoszelSaveGame = false;
    if (App::US)
        App::US->SS.MusicVolume = 0;
    MusicPlayer::PlayMenuMusic(false);
    App::_Temp_ImagePool = std::make_shared<FIFOCachingPool>(CSI->ImagePoolSize, nullptr);
    App::MVL = MZVidList::GetLastVidFileListSettings();
    UseAudio = true;
    App::CG = std::make_shared<CurrentGame>("Test Start", 1, enumLoadSource::Local, 0, std::nullopt,
                                            false, false, 0, 0);
    const std::string link = TestYoutTubeURL.empty()
                                 ? VideoSiteHosts::WatchLinkPrefix() + kSampleVideoSiteId
                                 : TestYoutTubeURL;
    CurrentMZVid = std::make_shared<MZVid>(link, "uh", "hhhh", MZVidType::YouTubeVideo);
    Initialised = GMProgressStatus::Initialising;
}

void MoszelMainController::Update() {
    if (Initialised == GMProgressStatus::Finished) {
        GameLoop();
        return;
    }
    StartUpUpdate();
}

engine::Routine MoszelMainController::PauseThen(double seconds, GMProgressStatus next) {
    co_await engine::Seconds(seconds);
    // The status may have changed during the wait; then the pause must not push the machine on.
    if (Initialised == GMProgressStatus::TestWait)
        Initialised = next;
}

// Runs the step for the present status, at most one per frame: a case that sets the next status
// leaves its work to the next Update. TestWait has no case of its own and idles in default until
// PauseThen moves it on.
void MoszelMainController::StartUpUpdate() {
    connectingtext* text = connectingtext::instance.get();
    switch (Initialised) {
        case GMProgressStatus::NotStarted:
            if (BaseFader)
                BaseFader->FadeIn();
            if (GameFader)
                GameFader->FadeIn();
            if (auto* circles = LogoCircles::instance.get())
                circles->ShowCircles(0);
            if (text)
                text->SetConnectingText(App::CG && App::CG->DownLoadVidFiles ? "Loading"
                                                                             : "Streaming");
            // FastFade, or no current game, skips the opening pause of 0.7 seconds that TestWait
            // otherwise covers.
            if (!App::CG || App::CG->FastFade()) {
                Initialised = GMProgressStatus::WaitingforLoadLevel;
            } else {
                Initialised = GMProgressStatus::TestWait;
                StartRoutine(PauseThen(kOpeningPauseSecs, GMProgressStatus::WaitingforLoadLevel));
            }
            break;
        case GMProgressStatus::WaitingforLoadLevel: {
            if (!App::CG) {
                Initialised = GMProgressStatus::Initialising;
                break;
            }
            SetVidLoadProgress(App::CG->Progress());
            const enumLoadStatus status = App::CG->GetStatus();
            // Only Loading keeps the machine waiting here: Failed goes to VidError, and every
            // other status counts as ready.
            if (status == enumLoadStatus::Failed)
                VidError("Game Data Load Failed: " + App::CG->GetErrorMessage(),
                         GMGameError::VidDataLoadFailed);
            else if (status != enumLoadStatus::Loading)
                Initialised = GMProgressStatus::Initialising;
            break;
        }
        case GMProgressStatus::LoadLevel:
            SetVidLoadProgress(1);
            if (App::CG) {
                // Resets the game before starting its downloads, then reads the file name after
                // them and goes back to polling in WaitingforLoadLevel.
                App::CG->Reset();
                App::CG->StartDownloads(*this);
                if (App::CG->VF)
                    VidPlayFullFileName = App::CG->VF->PlayFileName;
            }
            Initialised = GMProgressStatus::WaitingforLoadLevel;
            break;
        case GMProgressStatus::Initialising:
            VPErrmessage.clear();
            StartPrepareTime = engine::Clock::Now();
            // Set before the call, so that a status PrepareVideo sets itself is not overwritten;
            // ReadyToPlay keeps the same order around VPPlay.
            Initialised = GMProgressStatus::WaitingforVid;
            PrepareVideo(-1, -1, -1);
            break;
        case GMProgressStatus::WaitingforVid:
            // The status is read again after IsVideoPrepared, because a change made during that
            // call must stop the screen from opening.
            if (!IsVideoPrepared() || Initialised != GMProgressStatus::WaitingforVid)
                break;
            if (text) {
                text->SetConnectingText("Get Ready!");
                text->HideAll(0);
            }
            if (auto* title = ZarvoTitle::instance.get())
                title->HideTitle();
            if (auto* iris = IrisTransition::instance.get())
                iris->OpenRingsTransition();
            if (GameFader)
                GameFader->FadeIn(1);
            if (BaseFader) {
                if (CSI->DevMode)
                    BaseFader->FadeIn(0.5f);
                else
                    BaseFader->FadeOut(0.5f);
            }
            FinishLoadtime = engine::Clock::Now();
            MusicPlayer::PlayGameMusic("GameStart");
            Initialised = GMProgressStatus::ReadyToPlay;
            break;
        case GMProgressStatus::ReadyToPlay:
            // The game clock starts here, not at scene start, so loading and preparation do not
            // count towards the player's time.
            if (App::GL) {
                App::GL->starttime_offset = 0;
                App::GL->starttime = engine::Clock::Now();
            }
            // Reaching this point counts as proof that the stream works, but only when the game
            // was asked to test it and was not downloaded; test runs leave the flags alone.
            if (!TestMode && App::CG && App::CG->TestVidStream && !App::CG->DownLoadVidFiles) {
                App::StreamTested = true;
                App::StreamFailed = false;
                if (CSI->RecordTestStreamSucceed)
                    EventLog("RecordTestStreamSucceed", VidPlayFullFileName, App::LevelLogKey,
                             engine::Device::info().model);
            }
            Initialised = TestMode ? GMProgressStatus::PlayTest : GMProgressStatus::RunOptions;
            VPPlay();
            break;
        case GMProgressStatus::RunOptions: {
            const auto type = App::CG ? App::CG->Type : CurrentGame::CGLoadType::MZLevel;
            if (type == CurrentGame::CGLoadType::AddMZVidYT ||
                type == CurrentGame::CGLoadType::AddMZVidGal ||
                type == CurrentGame::CGLoadType::AddMZVidFB) {
                if (auto* circles = LogoCircles::instance.get())
                    circles->HideCicles();
                // No video was prepared, so nothing has opened the screen yet: the main menu
                // closed the iris over it and the game's canvas (which holds the panel and
                // the pickers' answers) is not up.
                if (text)
                    text->HideAll(0);
                if (auto* title = ZarvoTitle::instance.get())
                    title->HideTitle();
                if (auto* iris = IrisTransition::instance.get())
                    iris->OpenRingsTransition();
                if (GameFader)
                    GameFader->FadeIn();
                // A missing panel is only logged; the status still becomes Finished, so this step
                // runs once.
                if (auto* panel = engine::FindFirst<VidClipPanel>())
                    panel->AddNewVid(static_cast<int>(type));
                else
                    engine::Log::Warning("no add-video panel for load type {}",
                                         static_cast<int>(type));
            } else {
                if (type == CurrentGame::CGLoadType::MZCam) {
                    if (MZMC)
                        MZMC->SwitchToCameraDefault();
                    if (text)
                        text->HideAll(0.5f);
                }
                if (MZMC)
                    MZMC->ShowMainMenu(CurrentMZVid != nullptr);
            }
            Initialised = GMProgressStatus::Finished;
            break;
        }
        // This status does not move on to Finished, so it runs GameLoop itself. A stress test
        // marks the game solved at once, which makes GameLoop raise the completion event without a
        // player.
        case GMProgressStatus::PlayTest:
            if (App::TestType == enumTestType::Stress && App::GL) {
                App::GL->finished = true;
                App::GL->finaltime = 1;
            }
            GameLoop();
            break;
        case GMProgressStatus::VidLoadFailed:
            if (TestMode)
                VideoTestEnded();
            break;
        default:
            break;
    }
}

// Compares this frame's number with the last one, so lastframeno must be updated at the end, after
// the checks. The log, the video control and the menu may each be null; the parts that need them
// are then skipped.
void MoszelMainController::GameLoop() {
    // The frame of the player that shows the video (the video-site player for a site link).
    KWVideoplayer* shown = VC && VC->CurrentVC() ? VC->CurrentVC() : VP.get();
    currframe = shown ? shown->FrameCalc() : 0;
    GameLog* log = App::GL.get();
    // The finished flag can stay true for many frames; FinishEvent lets the event run once.
    if (log && log->finished && !log->FinishEvent)
        LevelSuccessCompletedEvent();
    // From 10 to 11 is normal; from 10 to 12 a frame was skipped. A jump adds one whatever its
    // size, so 10 to 15 also counts as 1.
    if (log && currframe - lastframeno >= 2)
        log->TotalMissedFrames += 1;
    KWVideoplayer* current = VC ? VC->CurrentVC() : nullptr;
    // A lower number means the video started over: going from 299 to 0 in a clip of 300 frames
    // adds 300 to the total.
    if (log && currframe < lastframeno && current)
        log->TotalFrames += static_cast<int>(current->VP->FrameCount());
    if (log && log->finished && MZMC)
        MZMC->WellDoneAnimate();
    if (CSI && CSI->DevMode && FrameNumberText && VP)
        FrameNumberText->text = std::to_string(currframe) + "/" + std::to_string(VP->frame());
    lastframeno = currframe;
    lastVPframeno = current ? current->frame() : 0;
}

void MoszelMainController::LevelSuccessCompletedEvent() {
    GameLog* log = App::GL.get();
    if (!log)
        return;
    // Whole milliseconds divided by 1000.0, so 83456 ms becomes 83.456 seconds; dividing by an
    // integer would drop the fraction.
    log->finaltime = static_cast<float>(
        std::chrono::duration_cast<std::chrono::milliseconds>(log->CurrentGameTime()).count() /
        1000.0);
    log->finishtime = engine::Clock::Now();
    log->finished = true;
    LevelSuccessFadeOutControls(0.2f);
    MusicPlayer::PlayGameMusic("GameEnd");
    if (MZMC)
        MZMC->ShowWellDone(true);
    log->FinishEvent = true;
}

void MoszelMainController::SetVidLoadProgress(int Progress) {
    connectingtext* text = connectingtext::instance.get();
    if (!text)
        return;
    // A download shows its percentage, capped at 100; a streamed game shows no figure, whatever
    // Progress holds.
    if (App::CG && App::CG->DownLoadVidFiles)
        text->SetConnectingText("Downloading" + std::to_string(std::min(Progress, 100)) + "%");
    else
        text->SetConnectingText("Streaming");
}

void MoszelMainController::ClearText() {
    if (FrameNumberText)
        FrameNumberText->text.clear();
    if (MZMC)
        MZMC->ShowWellDone(false);
}

void MoszelMainController::ClearLevel() {
    ClearText();
    EnableAllMainMenuCanvas(false);
    // The developer start-up stops here and leaves the persistent displays on the cameras they
    // have.
    if (EditorSceneTest)
        return;
    if (auto* text = connectingtext::instance.get())
        text->SetCamera(MainCamera);
    if (auto* title = ZarvoTitle::instance.get())
        title->SetCamera(MainCamera);
    if (auto* iris = IrisTransition::instance.get())
        iris->SetCamera(MainCamera);
    if (auto* circles = LogoCircles::instance.get())
        circles->SetCamera(MainCamera);
}

// Switches everything at once: the faders' alpha jumps to 1 or 0 with no fade, and the canvases
// are activated or deactivated with it. Null parts are skipped.
void MoszelMainController::EnableAllMainMenuCanvas(bool enable) {
    for (FadeObjectInOut* fader : {BaseFader.get(), GameFader.get()})
        if (fader)
            fader->SetAlpha(enable ? 1.0f : 0.0f);
    for (engine::ui::Canvas* canvas : {BaseCanvas.get(), GameCanvas.get()})
        if (canvas)
            canvas->object()->SetActive(enable);
}

void MoszelMainController::FadeOutControls(float t) {
    for (FadeObjectInOut* fader : {BaseFader.get(), GameFader.get()})
        if (fader)
            fader->FadeOut(t);
}

// Brings layers in, despite the name: the base fader, and the game fader only when its canvas is
// switched off.
void MoszelMainController::LevelSuccessFadeOutControls(float t) {
    if (BaseFader)
        BaseFader->FadeIn(t);
    if (GameFader && GameCanvas && !GameCanvas->object()->activeSelf())
        GameFader->FadeIn(t);
}

void MoszelMainController::VidEndPoint() {
    // The old count is tested, so a test run ends at the second end of the video: the first call
    // sees 0, the second sees 1. Later calls only count.
    const int before = VidLoopCount++;
    if (before == 1 && TestMode)
        VideoTestEnded();
}

void MoszelMainController::VideoTestEnded() {
    // Status and error text are stored in App before leaving, so they do not depend on this
    // controller staying alive.
    App::LastGameExitStatus = GMExitStatus::TestFinished;
    App::LastGameErrorDesc = VPErrmessage;
    ExitApp();
}
