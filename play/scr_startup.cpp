// scr: the start-up state machine, the video's preparation and the video errors.
#include "play/scr.h"
#include "play/test_complete_level.h"

#include "core/boot/connecting_text.h"
#include "core/dialogs/dialog.h"
#include "core/dialogs/dialog_display.h"
#include "core/menu_system/menu_system.h"
#include "core/menu_system/menu_system_item.h"
#include "core/player/level_states.h"
#include "core/player/user_data.h"
#include "core/records/error_log.h"
#include "core/records/event_log.h"
#include "core/screen/screen_resolution_chged.h"
#include "core/services/current_game_access.h"
#include "core/sound/music_player.h"
#include "core/transitions/logo_circles.h"
#include "core/video/android41_fix.h"
#include "core/zrf/zrf_device.h"
#include "core/zrf/zrf_paths.h"
#include "core/zrf/zrf_text_file.h"
#include "engine/core/device.h"
#include "engine/core/log.h"
#include "play/game_display.h"
#include "play/game_log.h"
#include "play/score_manager.h"
#include "play/sprite_manager.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Takes a level from nothing loaded to a running video. StartUpUpdate is a state machine on
// Initialised: it waits for the level data, hands the video to the player, polls until it is
// prepared, and lets ReadyToPlay start the game. Helpers can change Initialised themselves,
// through VidError or a time-out, so several steps move on only if the state is still their own. A
// stream that fails while under test returns to LoadLevel for another load, while a final error
// stops in VidLoadFailed. TestStartUp is the developer's entry, which loads a level named in a
// menu-system file and then joins the same machine.
double SecondsSince(engine::Clock::time_point t) {
    return std::chrono::duration<double>(engine::Clock::Now() - t).count();
}

connectingtext* Connecting() {
    return connectingtext::instance.get();
}

}  // namespace

void scr::ResetGame() {
    ClearText();
    // An empty level stands in until the loaded one arrives, so code that reads the level does not
    // meet a null pointer.
    level = std::make_shared<levelobj>("", "");
    VPErrmessage.clear();
    startvidloadtime = engine::Clock::Now();
    // A time in the future means not prepared yet; IsVideoPrepared replaces it with the real time
    // when the player first reports ready.
    finishvidloadtime = FarAhead();
    Initialised = GMProgressStatus::NotStarted;
    App::ResetGameTimes();
    ExitingApplication = false;
    // A new level in the same scene starts its frame loop afresh.
    currframe = lastframeno = lastVPframeno = VidLoopCount = CurrentFrameNo = 0;
    LastTimeSecs = -1;
    WebGlFrameRateCorrection = 1;
    // SetVidLoadProgress ignores values that do not rise, so without this the next level's
    // progress would be held back by the last one's.
    LastProgress = 0;
    savedAtSuccess_ = false;
    prepareRequested_ = false;
}

// Holds the machine in TestWait, a state StartUpUpdate does nothing for, and moves it to the given
// state after half a second.
void scr::WaitForSomeSecs(GMProgressStatus next) {
    Initialised = GMProgressStatus::TestWait;
    // The lambda captures nothing and gets its values as parameters, which are kept in the
    // coroutine's frame. Captures would belong to the temporary lambda, which is gone before the
    // wait ends.
    StartRoutine([](scr* self, GMProgressStatus to) -> engine::Routine {
        co_await engine::Seconds(0.5);
        // If something else changed the state during the wait, such as ResetGame, that newer state
        // stands.
        if (self->Initialised == GMProgressStatus::TestWait)
            self->Initialised = to;
    }(this, next));
}

void scr::StartUpUpdate() {
    ICurrentGameAccess& cg = CG();
    switch (Initialised) {
        case GMProgressStatus::TestStart:
            if (GD)
                GD->ShowSceneStart();
            Initialised = GMProgressStatus::WaitingforLoadLevel;
            break;
        case GMProgressStatus::NotStarted:
            if (GD)
                GD->ShowSceneStart();
            SetVidLoadProgress(1, true);
            if (cg.VideoFileReady() && !cg.VideoIsWebSource())
                StreamingText = "Playing";
            if (auto* text = Connecting())
                text->SetConnectingText(cg.DownLoadVidFiles() ? "Loading" : StreamingText);
            if (cg.FastFade())
                Initialised = GMProgressStatus::WaitingforLoadLevel;
            else
                WaitForSomeSecs(GMProgressStatus::WaitingforLoadLevel);
            break;
        // Reached when a stream has been given up. The progress is forced back to 1, since the
        // earlier attempt may have left it as high as 95, and the old load is reset before the new
        // one starts.
        case GMProgressStatus::LoadLevel:
            SetVidLoadProgress(1, true);
            cg.Reset();
            StartCGDownload();
            Initialised = GMProgressStatus::WaitingforLoadLevel;
            break;
        case GMProgressStatus::WaitingforLoadLevel:
            SetVidLoadProgress(cg.Progress(), false);
            if (cg.IsReady()) {
                std::shared_ptr<levelobj> loaded = cg.Level();
                // Ready data without a level counts as a failure, and the break keeps the null
                // pointer from replacing the current level.
                if (!loaded) {
                    VidError("Level Data Load Failed: " + cg.LevelErrorMessage(),
                             GMGameError::VidDataLoadFailed);
                    break;
                }
                level = std::move(loaded);
                SetVidLoadProgress(90, false);
                Initialised = GMProgressStatus::Initialising;
            } else if (cg.IsFailed()) {
                const std::string cause = cg.LevelErrorMessage();
                VidError("Game Data Load Failed: " + cg.ErrorMessage() +
                             (cause.empty() ? "" : "\n" + cause),
                         GMGameError::VidDataLoadFailed);
            }
            break;
        case GMProgressStatus::Initialising:
            StartPrepareTime = engine::Clock::Now();
            PrepareVideo();
            SetVidLoadProgress(95, false);
            // PrepareVideo can fail at once, for example when a bundle does not open. VidError has
            // then already chosen the next state, which must not be overwritten.
            if (Initialised == GMProgressStatus::Initialising)
                Initialised = GMProgressStatus::WaitingforVid;
            break;
        case GMProgressStatus::WaitingforVid:
            // Polled on each update. A false result can also mean that IsVideoPrepared has moved
            // the machine to another state, so nothing more is done here.
            if (!IsVideoPrepared())
                break;
            ScreenResolutionChged::CallScreenResolutionHasChgedEvent();
            if (SM) {
                SpriteManager::SetInitTrackers(*level, true, TestMode);
                SM->CreateGameSprites(*level);
            }
            SetStatusText("Start Movie");
            GVP->EnableAudioTrack(0, false);
            GVP->EnableAudioTrack(1, false);
            // Play followed by Pause leaves the player started but held; ReadyToPlay starts it for
            // the game in a later update.
            VPPlay();
            GVP->Pause();
            if (SCM)
                SCM->DrawScoresLines();
            if (auto* text = Connecting()) {
                text->SetConnectingText("Get Ready!");
                if (auto* circles = LogoCircles::instance.get())
                    circles->HideCicles();
                text->HideAll(0.5f);
            }
            if (App::GL)
                App::GL->Hints.SetupGameHints();
            if (GD && CSI && CSI->DevMode)
                GD->ShowDevPanel();
            FinishLoadtime = engine::Clock::Now();
            MusicPlayer::PlayGameMusic("GameStart");
            if (Initialised == GMProgressStatus::WaitingforVid)
                Initialised = GMProgressStatus::ReadyToPlay;
            break;
        case GMProgressStatus::VidLoadFailed:
            if (TestMode)
                VideoTestEnded();
            break;
        case GMProgressStatus::ReadyToPlay:
            ReadyToPlay();
            break;
        case GMProgressStatus::PlayTest:
            // Marking the log finished while FinishEvent is still unset makes UpdateGame run the
            // success event on its first pass. Later passes skip the event, and the non-zero final
            // time keeps DrawScores in its frozen-clock branch.
            if (App::TestType == enumTestType::Stress) {
                if (App::GL) {
                    App::GL->finished = true;
                    App::GL->finaltime = 1;
                }
                UpdateGame();
            } else {
                // A video run ends by itself at its second loop end.
                currframe = FrameCalc();
                if (currframe < lastframeno)
                    VidEndPoint();
                lastframeno = currframe;
            }
            break;
        default:
            break;
    }
}

// Runs once, between a prepared video and play: it works out the frame correction, sets the game
// clock, picks the speed and starts the player. The state changes last, so taps, which need
// Finished, are refused until all of this is done.
void scr::ReadyToPlay() {
    GVP->SetPlaybackSpeed(CSI->VidPlaybackSpeed);
    const double playerRate = GVP->FrameRate();
    WebGlFrameRateCorrection = 1;
    // When the player's frame rate differs from the level's, frames are scaled by the ratio of the
    // two lengths. A level of 600 frames in a video the player counts as 1200 gives 0.5, so player
    // frame 300 is game frame 150. A frame count of zero leaves the correction at 1, which avoids
    // dividing by zero.
    if (GVP->FrameCount() > 0 && std::abs(level->framerateval - playerRate) > 1e-3)
        WebGlFrameRateCorrection =
            static_cast<float>(level->numframes) / static_cast<float>(GVP->FrameCount());
    if (GameLog* gl = App::GL.get()) {
        gl->starttime_offset = 0;
        // A single player resumes with the time already spent on an unfinished level, while a
        // completed one starts from 0. When level scores are not in use, an entry for the scene
        // code, if there is one, replaces the offset found by level code.
        if (!CPS.TwoPlayer && App::UserLevelScores) {
            const auto offsetOf = [](const LevelState* state) {
                return state && !state->Completed ? state->TotalPlayTime : 0.f;
            };
            if (const LevelState* ls = App::UserLevelScores->Item(level->FullLevelCode()))
                gl->starttime_offset = offsetOf(ls);
            if (!App::UseLevelScores())
                if (const LevelState* ss = App::UserLevelScores->Item(level->scenecode))
                    gl->starttime_offset = offsetOf(ss);
        }
        gl->starttime = engine::Clock::Now();
        gl->SetLevel(level);
    }
    ICurrentGameAccess& cg = CG();
    if (!TestMode) {
        // Getting this far with a stream under test means that it works. Clearing the flag also
        // changes later errors: VidError then reports them instead of going back to LoadLevel.
        if (cg.TestVidStream() && !cg.DownLoadVidFiles()) {
            App::StreamTested = true;
            App::StreamFailed = false;
            cg.SetTestVidStream(false);
            if (CSI->RecordTestStreamSucceed)
                EventLog("RecordTestStreamSucceed", level->FullLevelCode(), App::LevelLogKey,
                         engine::Device::info().model);
        }
        // Normal play replaces the speed from the settings with the level's own; a test run keeps
        // the former.
        GVP->SetPlaybackSpeed(level->speed);
        // The video's length in seconds at normal speed, or 0 if the level has no frame rate. For
        // the levels matched below, a shorter video is slowed to last 35 s: 700 frames at 25 per
        // second are 28 s, so the speed becomes 28 / 35 = 0.8.
        const double v = level->framerateval > 0 ? level->numframes / level->framerateval : 0;
        if (level->levelcode.find("ZIZORIVE") != std::string::npos && level->speed == 1 && v > 0 &&
            v < 35)
            GVP->SetPlaybackSpeed(v / 35);
    }
    SetStatusText("Movie Playing?");
    engine::Log::Info("play: {} playing from {}", level->FullLevelCode(), GVP->Url());
    LastFoundTrackerCount = LastFoundBonusTrackerCount = -1;
    if (SCM)
        SCM->DrawScoresLines();
    VPPlay();
    StartTestComplete();
    if (GD)
        GD->ShowGameReady(*level, cg.HintsVersionNo());
    SetHintsBundle();
    if (AF)
        AF->Setup();
    // An error raised during the calls above may have moved the state on, and it must not be
    // turned back into a playing one.
    if (Initialised == GMProgressStatus::ReadyToPlay)
        Initialised = TestMode ? GMProgressStatus::PlayTest : GMProgressStatus::Finished;
}

// Progress only rises unless Override is set: 40 after 60 is dropped, so the display does not run
// backwards. The percentage is shown for downloads only; a stream shows its fixed text.
void scr::SetVidLoadProgress(int progress, bool Override) {
    connectingtext* text = Connecting();
    if (!text || (progress <= LastProgress && !Override))
        return;
    LastProgress = progress;
    if (CG().DownLoadVidFiles())
        text->SetConnectingText("Downloading  " + std::to_string(std::clamp(progress, 0, 100)) +
                                "%");
    else
        text->SetConnectingText(StreamingText);
}

void scr::SetStatusText(const std::string& text) {
    if (status)
        status->text = CSI && CSI->DevMode ? text : "";
}

void scr::StartCGDownload() {
    CG().StartDownloads(App::Instance());
}

// Chooses between two sources: a bundle, from which the clip must first be extracted, and a file
// or address the player opens directly. Both end in SetupVideoObject with looping on, which the
// loop counting in UpdateGame relies on.
void scr::PrepareVideo() {
    VidPlayFullFileName = CG().PlayFileName();
    VidFileName = CG().VidFileName();
    // A developer's text, like the status: the player is not shown the file's path.
    if (VideoFileText)
        VideoFileText->text = CSI && CSI->DevMode ? VidPlayFullFileName : "";
    // A stream may never answer: its time-out is the controller's, not a blocked frame.
    GVP->SetWaitForPrepare(!ZRF::X::IsWebSource(VidPlayFullFileName));
    if (CG().VideoIsBundle()) {
        LoadAssetBundle();
        return;
    }
    GVP->SetUrl(VidPlayFullFileName);
    GVP->SetLooping(true);
    SetupVideoObject(true);
}

void scr::LoadAssetBundle() {
    // Only the bundle this controller opened goes: a hint bundle stays loaded.
    if (VideoBundle)
        VideoBundle->Unload();
    std::string why;
    VideoBundle = engine::AssetBundle::OpenFile(VidPlayFullFileName, &why);
    if (!VideoBundle) {
        VidError("Failed to load AssetBundle! " + why, GMGameError::VidFileNotFound);
        return;
    }
    // The player is given a file rather than the bundle, so the clip is written out first. The
    // extracted copy is local, which is why the player may wait for it below.
    auto clip = VideoBundle->ExtractToFile(CG().VidFileName(), &why);
    if (!clip) {
        VidError("Failed to load Asset Build VidClip ! " + why, GMGameError::VidFileNotFound);
        return;
    }
    GVP->SetWaitForPrepare(true);
    GVP->SetUrl(clip->string());
    GVP->SetLooping(true);
    SetupVideoObject(true);
}

void scr::SetupVideoObject(bool StartPreparing) {
    // A token of 0 means no handler is registered yet. The controller prepares several levels in
    // turn, and adding a handler each time would report one error several times.
    if (errorToken_ == 0)
        errorToken_ = GVP->errorReceived.Add(
            [this](engine::VideoPlayer&, const std::string& message) { OnPlayerError(message); });
    if (StartPreparing)
        StartRoutine(VPPrepare());
    SetStatusText("Set vid:" + VidPlayFullFileName);
}

void scr::OnPlayerError(const std::string& message) {
    // Errors of a source given up (a stream replaced by its download) are not this level's.
    if (Initialised != GMProgressStatus::WaitingforVid &&
        Initialised != GMProgressStatus::Initialising &&
        Initialised != GMProgressStatus::ReadyToPlay && Initialised != GMProgressStatus::Finished &&
        Initialised != GMProgressStatus::PlayTest)
        return;
    VidError(message, GMGameError::UnknownError);
}

// Prepare is called after a short wait rather than within PrepareVideo. Its outcome is not checked
// here: IsVideoPrepared polls for it, and errors arrive through OnPlayerError.
engine::Routine scr::VPPrepare() {
    const auto asked = engine::Clock::Now();
    co_await engine::Seconds(0.001);
    GVP->Prepare();
    co_await engine::Seconds(0.001);
    engine::Log::Info("VPPrepare: asked after {:.3f} s", SecondsSince(asked));
}

// Does more than answer: it reports a stored error, and on a time-out it changes Initialised or
// raises an error itself. The time is measured from StartPrepareTime, so that must be set before
// the first poll.
bool scr::IsVideoPrepared() {
    const bool prepared = GVP->IsPrepared();
    if (!VPErrmessage.empty()) {
        VidError(VPErrmessage, GMGameError::VidPrepareFail);
        return false;
    }
    // Only the first ready poll passes this test, so later polls do not move the recorded time.
    if (prepared && finishvidloadtime > engine::Clock::Now())
        finishvidloadtime = engine::Clock::Now();
    const double elapsed = SecondsSince(StartPrepareTime);
    ICurrentGameAccess& cg = CG();
    const bool downloading = cg.DownLoadVidFiles();
    // A stream under test has its own time limit. Passing it marks the stream as failed and loads
    // again without telling the player.
    if (!downloading && cg.TestVidStream() && elapsed > CSI->VidTestPrepareTimeOut) {
        App::StreamFailed = App::StreamTested = true;
        cg.SetTestVidStream(false);
        Initialised = GMProgressStatus::LoadLevel;
        return false;
    }
    if ((downloading && elapsed > CSI->VidPrepareDownLoadTimeOut) ||
        (!downloading && elapsed > CSI->VidPrepareStreamTimeOut)) {
        cg.SetTestVidStream(false);
        // A test run reports the time-out as an error of its kind. In normal play a late stream is
        // loaded again, but a late download has nothing to fall back on and ends in an error.
        if (TestMode)
            VidError("",
                     downloading ? GMGameError::VidLoadTimedOut : GMGameError::VidPrepareTimedOut);
        else if (!downloading) {
            App::StreamFailed = true;
            Initialised = GMProgressStatus::LoadLevel;
        } else {
            VidError("", GMGameError::VidLoadTimedOut);
        }
        return false;
    }
    if (prepared)
        App::StreamTested = true;
    return prepared;
}

bool scr::VPPlay() {
    GVP->Play();
    return true;
}

// The message is taken by value, which matters because IsVideoPrepared passes VPErrmessage and
// this method appends to that same string.
void scr::VidError(std::string message, GMGameError error) {
    if (error == GMGameError::UnknownError && !(CSI && CSI->DevMode))
        message = ZRF::X::ReturnDebugString(message, ZRF::X::RemoveMiddleFilePath(message));
    ErrorLog record("Video Error", GMGameErrorName(error), App::GameLogKey,
                    message + "-" + GVP->Url(), false);
    record.SaveToGS();
    ICurrentGameAccess& cg = CG();
    // The error is final in a test run, for a download, or for a stream no longer under test.
    // Otherwise the stream is marked as failed and the level is loaded again, with only the log
    // record to show for it.
    if (TestMode || cg.DownLoadVidFiles() || !cg.TestVidStream()) {
        App::LastGameErrorStatus = error;
        VPErrmessage += "{error:" + message + "} ";
        if (auto* text = Connecting()) {
            text->SetConnectingText("Oops!");
            text->HideAll(1.5f);
        }
        // A test run shows no dialog; the VidLoadFailed step ends it and passes on the collected
        // messages.
        if (!TestMode)
            VidErrorDialog(message, error);
        Initialised = GMProgressStatus::VidLoadFailed;
        return;
    }
    App::StreamFailed = true;
    cg.SetTestVidStream(false);
    Initialised = GMProgressStatus::LoadLevel;
}

void scr::VidErrorDialog(const std::string& message, GMGameError error) {
    if (GD)
        GD->EnableTrackClick(false);
    // The cause on its own line, so the player (and a maker reading a report) knows what failed.
    std::string text =
        std::string("Unfortunately could not play the video.\n") + GMGameErrorName(error);
    if (!message.empty())
        text += "\n" + message;
    // Stored before the dialog is looked for, so the description is kept even if the scene has
    // none to show.
    App::LastGameErrorDesc = text;
    Dialog* dialog = DialogTemplate ? DialogTemplate->Clone() : nullptr;
    if (!dialog) {
        engine::Log::Error("the play scene has no dialog for: {}", text);
        return;
    }
    VidErrorDlg = dialog;
    // Above the iris and the logo circles, which may still cover the screen from the menu.
    dialog->Show("Zarvo", text, {{"Close", [this] { return VidErrorDialogReturnToMainMenu(); }}},
                 "Close", std::nullopt, nullptr, false, {}, engine::Color{0, 0, 0, 0.8f},
                 DialogDisplay::ErrorCanvasOfScene(), true);
}

bool scr::VidErrorDialogReturnToMainMenu() {
    CloseVidErrorDialogReturnToMainMenu();
    return true;
}

void scr::CloseVidErrorDialogReturnToMainMenu() {
    ExitApp(false);
}

void scr::StartTestComplete() {
    if (CSI && CSI->RunAutoCompleteTest && TCL)
        TCL->SetupTest(level);
}

// Returns null both for a file that cannot be opened and for one that cannot be parsed; only the
// second is logged here, with its cause.
std::shared_ptr<MenuSystem> scr::GetJSONMenuSysFromFile(const std::string& FileName) {
    std::ifstream in(FileName, std::ios::binary);
    if (!in)
        return nullptr;
    std::stringstream text;
    text << in.rdbuf();
    std::string why;
    auto ms = MenuSystem::ReadJson(text.str(), &why);
    if (!ms) {
        engine::Log::Error("the menu-system file {} cannot be read: {}", FileName, why);
        return nullptr;
    }
    return ms;
}

// Builds what the menu would normally have supplied: the menu system, scores, user data and play
// settings. A missing menu system or level returns early and leaves Initialised as it was, so the
// start-up does not begin on half the data.
void scr::TestStartUp() {
    CSI->DevMode = true;
    std::shared_ptr<MenuSystem> ms;
    if (!TestMenuSystemFile.empty() && std::filesystem::is_regular_file(TestMenuSystemFile))
        ms = GetJSONMenuSysFromFile(TestMenuSystemFile);
    if (!ms) {
        engine::Log::Error("developer start-up: no menu-system file{}{}",
                           TestMenuSystemFile.empty() ? "" : " ", TestMenuSystemFile);
        return;
    }
    if (!ms->OverrideDirLocations)
        ms->OverrideDirLocations = std::make_shared<ZarvoFileLocations>();
    // Paths are taken from the folder of the menu-system file: /data/set/menu.json gives /data/set
    // as the root.
    ms->OverrideDirLocations->RootDir =
        std::filesystem::absolute(TestMenuSystemFile).parent_path().string();
    App::MS = ms;
    App::UserLevelScores = std::make_shared<LevelStates>();
    std::shared_ptr<MenuListItem> item = ms->FindLevel(TestLevelCode, 1);
    if (!item) {
        engine::Log::Error("developer start-up: the menu system has no level {}", TestLevelCode);
        return;
    }
    App::Instance().LoadLevel(item, false);
    App::ResetGameTimes();
    App::CurrUserData = std::make_shared<UserData>();
    CSI->Cheat = true;
    if (PlaysItself) {
        CSI->RunAutoCompleteTest = true;
        if (TCL)
            TCL->RequiredFirst = true;
    }
    if (App::US) {
        App::US->UC.HQVideos = true;
        App::US->HintsLefts = 99;
    }
    // Read after LoadLevel, so that the settings are those of the level just requested. The list
    // of next levels then comes from the menu item, and is empty if the item names none.
    CPS = CG().PS();
    CPS.NextLevelCodeList = item->NextLevelCodes.value_or(std::vector<std::string>{});
    engine::RenderSettings::SetTargetFrameRate(-1);
    engine::RenderSettings::SetVSyncCount(0);
    // Set last, once everything is in place. TestStart goes straight to waiting for the level,
    // without the pause NotStarted can make, since LoadLevel was already called above.
    Initialised = GMProgressStatus::TestStart;
}
