// MoszelMainController: changing the video and leaving the scene.
#include "moszel/moszel_main.h"

#include "core/app/app.h"
#include "core/app/main_menu.h"
#include "core/sound/music_player.h"
#include "core/transitions/iris_transition.h"
#include "core/transitions/logo_circles.h"
#include "core/ui/frame_rate_script.h"
#include "data/content/current_game.h"
#include "engine/core/log.h"
#include "engine/ui/view.h"
#include "menu/zarvo_title.h"
#include "moszel/mz_vid.h"
#include "moszel/mz_vid_list.h"
#include "moszel/video_control.h"
#include "play/game_log.h"

namespace {

// This length serves both the fade of the controls and the wait that follows it in ExitRoutine, so
// the two stay equal when it is changed.
constexpr double kExitFadeSecs = 0.5;
constexpr double kStopVideoSecs = 0.1;
constexpr const char* kSettingsMenu = "SettingsMenu";

void HideSettingsMenu() {
    if (engine::Object* menu = engine::Object::Find(kSettingsMenu))
        if (auto* view = menu->GetComponent<engine::ui::UIView>())
            view->Hide();
}

// The current game of a player's video or clip list: ready at once, never streamed, so no
// branch of a built-in level's download or stream test applies to it.
void UsePlayerVideoGame(std::shared_ptr<MZVid> video, const std::string& LevelCode) {
    App::CG = std::make_shared<CurrentGame>(std::move(video));
    App::CG->LevelCode = LevelCode;
}

}  // namespace

// A null video leaves the current one running. Otherwise CurrentMZVid is set and CurrentMZVCL
// cleared together: PrepareRoutine looks at the clip list first, so a list left behind would play
// instead of the new video.
void MoszelMainController::ChangeVideo(std::shared_ptr<MZVid> NewVidFile) {
    if (!NewVidFile)
        return;
    CurrentMZVid = NewVidFile;
    CurrentMZVCL = nullptr;
    startvidloadtime = engine::Clock::Now();
    UsePlayerVideoGame(NewVidFile, NewVidFile->FullFilePath);
    UseAudio = true;
    VidPlayFullFileName = NewVidFile->FullFilePath;
    HideSettingsMenu();
    Initialised = GMProgressStatus::Initialising;
}

// The mirror of ChangeVideo. "XXXX" only fills the places where a single video has its path, as
// PrepareRoutine hands a list to the player directly and does not read the path.
void MoszelMainController::ChangetoVidClipList(std::shared_ptr<MZVidClipList> MZVCL) {
    CurrentMZVid = nullptr;
    CurrentMZVCL = std::move(MZVCL);
    startvidloadtime = engine::Clock::Now();
    UsePlayerVideoGame(nullptr, "XXXX");
    UseAudio = true;
    VidPlayFullFileName = "XXXX";
    HideSettingsMenu();
    Initialised = GMProgressStatus::Initialising;
}

// With both the video and the clip list cleared, PrepareRoutine falls through to
// VidPlayFullFileName, which StartVidDownLoad has just set for this level.
void MoszelMainController::ChangeLevelVideo(const std::string& LevelCode) {
    CurrentMZVid = nullptr;
    CurrentMZVCL = nullptr;
    StartVidDownLoad(LevelCode);
    if (auto* circles = LogoCircles::instance.get())
        circles->ShowCircles(0);
    if (GRP)
        GRP->MZGP.LevelCode = LevelCode;
    Initialised = GMProgressStatus::WaitingforLoadLevel;
}

void MoszelMainController::StartVidDownLoad(const std::string& LevelCode) {
    App::CG =
        std::make_shared<CurrentGame>(LevelCode, 1, CSI->LevelFileLoadSource,
                                      App::OverrideVidQuality, std::nullopt, true, false, 0, 0);
    App::CG->Type = CurrentGame::CGLoadType::MZLevel;
    App::CG->StartDownloads(*this);
    // Without a video file entry the name becomes empty, so the path of the previous video cannot
    // linger.
    VidPlayFullFileName = App::CG->VF ? App::CG->VF->PlayFileName : "";
}

// Only the first call counts. Outside test mode a recorded error outranks a finished game: an
// error after the last move still gives LoadError, not LevelFinished. In test mode a TestFinished
// status is kept and anything else becomes TestCanceled.
void MoszelMainController::ExitApp() {
    if (ExitingApplication)
        return;
    if (!TestMode) {
        if (App::LastGameErrorStatus != GMGameError::NoError)
            App::LastGameExitStatus = GMExitStatus::LoadError;
        else if (App::GL && App::GL->finished)
            App::LastGameExitStatus = GMExitStatus::LevelFinished;
        else
            App::LastGameExitStatus = GMExitStatus::ExitEarly;
    } else if (App::LastGameExitStatus != GMExitStatus::TestFinished) {
        App::LastGameExitStatus = GMExitStatus::TestCanceled;
    }
    ExitingApplication = true;
    if (App::CG)
        App::CG->CancelDownload();
    MusicPlayer::PlayGameMusic("GameEnd");
    StartRoutine(ExitRoutine(false));
}

// Answers true only after ExitRoutine has set closingApp_. Until then a quit either starts that
// routine or, if it is already fading towards the menu, changes where it ends.
bool MoszelMainController::HandleQuit() {
    if (closingApp_)
        return true;
    if (!exitRoutineRunning_) {
        ExitingApplication = true;
        StartRoutine(ExitRoutine(true));
    } else {
        quitRequested_ = true;
    }
    return false;
}

engine::Routine MoszelMainController::ExitRoutine(bool CloseApp) {
    exitRoutineRunning_ = true;
    // The "or" keeps a quit that was requested earlier, even when this call asks only for the
    // menu.
    quitRequested_ = quitRequested_ || CloseApp;
    AvgFrameRate = FRS ? FRS->GetWholeSceneAvgFrameRate() : 0;
    App::LastGameAvgFrameRate = AvgFrameRate;
    FadeOutControls(kExitFadeSecs);
    if (auto* iris = IrisTransition::instance.get())
        iris->CloseIrisTransition(true, 0, {});
    if (auto* title = ZarvoTitle::instance.get())
        title->ShowTitle();
    // A normal exit takes 0.5 + 0.1 seconds up to the menu or the closing, a fast one just the
    // 0.1.
    if (!CSI->FastFade)
        co_await engine::Seconds(kExitFadeSecs);
    if (VC)
        VC->Stop();
    co_await engine::Seconds(kStopVideoSecs);
    EnableAllMainMenuCanvas(false);
    // Read after the waits, so a quit that HandleQuit noted during the fade still closes the
    // application.
    if (quitRequested_) {
        // Set before CloseGame starts, so that HandleQuit no longer holds back a quit.
        closingApp_ = true;
        App& app = App::Instance();
        app.StartRoutine(app.CloseGame(false));
    } else {
        MusicPlayer::PlayMenuMusic(false);
        App::StartZarvoMainMenu();
        MainMenu::GoneToPlayGame = true;
    }
}
