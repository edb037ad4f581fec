// scr: the frame loop, the game types' ends, the success and the chain to the next level.
#include "play/scr.h"

#include "core/menu_system/menu_system.h"
#include "core/menu_system/menu_system_item.h"
#include "core/records/user_audit.h"
#include "core/services/current_game_access.h"
#include "core/services/services.h"
#include "core/sound/music_player.h"
#include "core/transitions/iris_transition.h"
#include "engine/core/log.h"
#include "play/game_display.h"
#include "play/game_log.h"
#include "play/magn_glass_control.h"
#include "play/score_manager.h"
#include "play/test_complete_level.h"

#include <chrono>
#include <cmath>

namespace {

// Drives a playing level frame by frame: the player's frame becomes a game frame, a drop in that
// number marks a loop of the video, and trackers, clock and scores are redrawn from it. A game
// ends when DrawScores finds the game type's target reached, or when the log is already marked
// finished, as the stress test does. Both ways lead to LevelSuccessCompletedEvent, which starts a
// coroutine that either chains to the next level or leaves the play scene. lastframeno is written
// at the end of a frame because the loop and missed-frame tests compare against it.
constexpr double kChainShowSecs = 5;
constexpr float kChainIrisDelay = 0.5f;
constexpr double kChainAfterIrisSecs = 0.5;
constexpr double kChainLoadingTextSecs = 0.3;

}  // namespace

int scr::FrameCalc() {
    CurrentFrameNo = FrameFor(GVP->Frame());
    return CurrentFrameNo;
}

// The player's frame is scaled first and shifted by the offsets afterwards, so offsets count in
// game frames. With a correction of 0.5 and no offsets, player frame 101 gives 50.5 and so 50. A
// sum below 1 becomes 0, so a negative offset cannot produce a negative frame.
int scr::FrameFor(std::int64_t playerFrame) const {
    double v = static_cast<double>(WebGlFrameRateCorrection) * static_cast<double>(playerFrame);
    if (CSI && CSI->UseFrameCalcOffset) {
        int q = CG().Moviequality();
        // Qualities above 10 share the entry ten lower, 12 using entry 2, unless the settings give
        // them entries of their own. A quality outside the table adds nothing.
        if (q > 10 && !CSI->FrameCalcOffsetByHQ)
            q -= 10;
        const auto& offsets = CSI->FrameCalcOffsetArr;
        if (q >= 0 && static_cast<std::size_t>(q) < offsets.size())
            v += offsets[static_cast<std::size_t>(q)];
    }
    v += FrameCalcOffset;
    // Halves go to the even frame (the default rounding mode).
    return v < 1 ? 0 : static_cast<int>(std::nearbyint(v));
}

void scr::UpdateGame() {
    GameLog* gl = App::GL.get();
    currframe = FrameCalc();
    if (currframe < lastframeno)
        VidEndPoint();
    if (gl && gl->finished && !gl->FinishEvent)
        LevelSuccessCompletedEvent();
    // The success event calls into other objects, so the log is fetched again before further use.
    gl = App::GL.get();
    const double t = gl ? gl->CurrentGameSeconds() : 0;
    const bool locked = gl && (gl->PlayerTapPenalise[0] || gl->PlayerTapPenalise[1]);
    // During a tap lock the scores are drawn on every update, even when the video frame has not
    // changed.
    if (SCM && ((CSI && CSI->DevMode) || locked))
        SCM->DrawScoresLines();
    if (gl) {
        // A jump counts once however long it is: going from frame 10 to 15 adds 1.
        if (currframe - lastframeno >= 2)
            gl->TotalMissedFrames += 1;
        if (currframe < lastframeno)
            gl->TotalFrames += static_cast<int>(GVP->FrameCount());
        for (int slot = 0; slot < 2; ++slot)
            if (gl->PlayerTapPenalise[slot] && t >= gl->PlayerTapPenaliseEndTime[slot]) {
                gl->PlayerTapPenalise[slot] = false;
                LastFoundTrackerCount = LastFoundBonusTrackerCount = -1;
                if (SCM)
                    SCM->DrawScoresLines();
            }
    }
    // An update on an unchanged frame skips DrawScores, and with it the tests for reaching the
    // time or find target.
    if ((Initialised == GMProgressStatus::Finished || Initialised == GMProgressStatus::PlayTest) &&
        currframe != lastframeno) {
        if (level)
            level->drawALLtrackers(currframe, CSI && CSI->Cheat, "o");
        DrawScores();
        if (CSI && CSI->DevMode && FrameNumberText)
            FrameNumberText->text = std::to_string(currframe) + "/" + std::to_string(GVP->Frame());
    }
    lastframeno = currframe;
    lastVPframeno = static_cast<int>(GVP->Frame());
}

void scr::DrawScores() {
    GameLog* gl = App::GL.get();
    if (!gl)
        return;
    // Once a final time is set the clock is frozen, and it is sent to the display only when its
    // whole seconds differ from those last sent.
    if (gl->finaltime != 0) {
        const auto shown = static_cast<std::int64_t>(std::trunc(gl->finaltime));
        if (shown != LastTimeSecs) {
            LastTimeSecs = shown;
            if (SCM)
                SCM->SetGameTime(shown);
        }
    } else {
        const auto s = static_cast<std::int64_t>(std::trunc(gl->CurrentGameSeconds()));
        std::int64_t shown = s;
        // Type 2 ends at a number of finds, which either player alone can reach in a two-player
        // game. Type 1 counts down: with a value of 60, 12.7 s played shows 48, and the level ends
        // at 60 s.
        if (CPS.GameType == 2) {
            const bool reached = CPS.TwoPlayer
                                     ? (gl->PlayerFoundTrackerCount[0] >= CPS.GameTypeVal ||
                                        gl->PlayerFoundTrackerCount[1] >= CPS.GameTypeVal)
                                     : gl->FoundTrackerCount >= CPS.GameTypeVal;
            if (reached)
                LevelSuccessCompletedEvent();
        } else if (CPS.GameType == 1) {
            if (s >= CPS.GameTypeVal)
                LevelSuccessCompletedEvent();
            shown = CPS.GameTypeVal - s;
        }
        if (SCM)
            SCM->SetGameTime(shown);
    }
    if (SCM)
        SCM->DrawScoresLines();
}

void scr::LevelSuccessCompletedEvent() {
    GameLog* gl = App::GL.get();
    // Handled once: a find-count game at game time 0 would otherwise end again next frame.
    if (!gl || gl->FinishEvent)
        return;
    gl->finaltime = static_cast<float>(gl->CurrentGameSeconds());
    gl->finishtime = engine::Clock::Now();
    gl->finished = gl->FinishEvent = true;
    UserActionLog::Add("5C", true);
    if (level)
        engine::Log::Info("play: {} finished after {:.1f} s, {} found", level->FullLevelCode(),
                          gl->finaltime, gl->FoundTrackerCount);
    if (MGC)
        MGC->HideMagnGlass();
    if (GD) {
        GD->LevelSuccess();
        GD->ShowWellDone();
    }
    MusicPlayer::PlayGameMusic("GameEnd");
    StopTestComplete();
    const std::string next = CPS.GetNextLevel();
    if (!next.empty()) {
        // Saved now because the chain ends in ResetGame, which replaces the level with an empty
        // one.
        SaveGamePlayDetails(false, false);
        savedAtSuccess_ = true;
        StartRoutine(LoadNextLevel(next));
        return;
    }
    StartRoutine(SuccessExitApp());
}

// The code is taken by value so that the coroutine keeps its own string after the caller's local
// one is gone.
engine::Routine scr::LoadNextLevel(std::string LevelCode) {
    std::shared_ptr<MenuListItem> item = App::MS ? App::MS->FindLevel(LevelCode, 1) : nullptr;
    if (!item) {
        engine::Log::Warning("the next level {} is not in the menu system", LevelCode);
        co_return;
    }
    if (auto& grow = App::gameServices().TitleSetToLarge)
        grow();
    // The load is requested before the waits, so it can proceed behind the well-done display. The
    // controller is reset 5 + 0.5 + 0.3 = 5.8 s later, and the start-up then begins again from
    // NotStarted.
    App::Instance().LoadLevel(item, false);
    co_await engine::Seconds(kChainShowSecs);
    if (IrisTransition* iris = IrisTransition::instance.get())
        iris->CloseIrisTransition(true, kChainIrisDelay);
    if (GD)
        GD->HideWellDone();
    co_await engine::Seconds(kChainAfterIrisSecs);
    if (GD)
        GD->ShowBonus("Loading Level\n" + item->title);
    co_await engine::Seconds(kChainLoadingTextSecs);
    ResetGame();
}

engine::Routine scr::SuccessExitApp() {
    co_await engine::Seconds(CSI ? CSI->LevelSuccessExitTime : 0);
    ExitApp(false);
}

void scr::VidEndPoint() {
    VidLoopCount += 1;
    // The test is for exactly 2, so further loops do not end the test run again.
    if (TestMode && VidLoopCount == 2)
        VideoTestEnded();
}

void scr::VideoTestEnded() {
    App::LastGameExitStatus = GMExitStatus::TestFinished;
    App::LastGameErrorDesc = VPErrmessage;
    ExitApp(false);
}

void scr::StopTestComplete() {
    if (TCL)
        TCL->StartComplete = false;
}
