// scr: leaving the level, the keys, the application's pause and quit, and saving.
#include "play/scr.h"

#include "core/app/event_manager.h"
#include "core/boot/connecting_text.h"
#include "core/db/db_access.h"
#include "core/player/user_data.h"
#include "core/records/error_log.h"
#include "core/services/current_game_access.h"
#include "core/sound/music_player.h"
#include "core/transitions/iris_transition.h"
#include "core/ui/frame_rate_script.h"
#include "engine/core/log.h"
#include "play/game_display.h"
#include "play/game_log.h"
#include "play/magn_gl_properties.h"
#include "play/magn_glass_control.h"
#include "play/track_click.h"
#include "play/video_stutter_behaviour.h"

#include <fmt/format.h>

#include <chrono>

namespace {

// The pause between starting the display's close and starting the iris.
constexpr double kCloseDisplaySecs = 0.2;
// The pause between stopping the video and leaving the scene.
constexpr double kStopVideoSecs = 0.1;

}  // namespace

void scr::ExitApp(bool EarlyUserExit) {
    // Done before the test for a running exit, so even a repeated call turns taps and the
    // magnifying glass off.
    if (GD)
        GD->EnableTrackClick(false);
    if (MGC)
        MGC->HideMagnGlass();
    if (ExitingApplication)
        return;
    if (!TestMode) {
        // The order ranks the reasons: a game error outranks a user's cancel, and that outranks a
        // finished game. A finished log left through ScreenExitButton, which passes false, gives
        // LevelFinished.
        if (App::LastGameErrorStatus != GMGameError::NoError)
            App::LastGameExitStatus = GMExitStatus::LoadError;
        else if (EarlyUserExit)
            App::LastGameExitStatus = GMExitStatus::UserLoadCanceled;
        else if (App::GL && App::GL->finished)
            App::LastGameExitStatus = GMExitStatus::LevelFinished;
        else
            App::LastGameExitStatus = GMExitStatus::ExitEarly;
    } else if (App::LastGameExitStatus != GMExitStatus::TestFinished) {
        // A test that has already finished keeps its status; leaving turns any other into
        // TestCanceled.
        App::LastGameExitStatus = GMExitStatus::TestCanceled;
    }
    // Set before the routine starts, so a second call returns above and does not start it again.
    ExitingApplication = true;
    CG().CancelDownload();
    MusicPlayer::PlayGameMusic("GameEnd");
    StartRoutine(ExitAppIEnum(false, EarlyUserExit));
}

engine::Routine scr::ExitAppIEnum(bool CloseApp, bool EarlyUserExit) {
    // One save and one close, however many ways the level is left at once.
    if (exitRoutineRunning_) {
        // A late caller only leaves its wish to close. The running routine reads it after its
        // waits, so a quit asked during a return to the menu closes the application instead.
        quitRequested_ = quitRequested_ || CloseApp;
        co_return;
    }
    exitRoutineRunning_ = true;
    quitRequested_ = quitRequested_ || CloseApp;
    // Stored before the save, because the stutter monitor's source reports this value.
    AvgFrameRate = FRS ? FRS->GetWholeSceneAvgFrameRate() : 0;
    App::LastGameAvgFrameRate = AvgFrameRate;
    // Must come before Initialised becomes Finished: the save branches on that status and would
    // otherwise store a level that never started as a played one.
    if (!TestMode && !EditorSceneTest)
        SaveGamePlayDetails(EarlyUserExit, false);
    Initialised = GMProgressStatus::Finished;
    IrisTransition* iris = IrisTransition::instance.get();
    // Worked out now, since the iris may be gone by the time the value is used.
    const double fade = iris ? iris->RingtransitionDuration + iris->CloseRingInitPauseDuration : 0;
    if (GD)
        GD->StartRoutine(GD->iCloseGame());
    co_await engine::Seconds(kCloseDisplaySecs);

    // Cleared before the iris starts, so a value left from earlier cannot end the wait at once,
    // nor a prompt callback be overwritten.
    CloseGameTransitionDone = false;
    // Fetched again because the iris can disappear during the pause above.
    if ((iris = IrisTransition::instance.get())) {
        // The callback goes through a Ref and tests it, as the controller may be destroyed before
        // the iris has closed.
        engine::Ref<scr> self(this);
        iris->CloseIrisTransition(true, 0, [self] {
            if (scr* s = self.get())
                s->CloseMainMenuTransition();
        });
    } else {
        CloseGameTransitionDone = true;
    }
    // An iris removed while closing never calls back: its absence ends the wait too.
    co_await engine::Until([this] { return CloseGameTransitionDone || !IrisTransition::instance; });
    if (VideoBundle)
        VideoBundle->Unload();
    if (!CSI->FastFade)
        co_await engine::Seconds(fade);

    if (quitRequested_)
        if (auto* text = connectingtext::instance.get())
            text->SetConnectingText("Bye");
    GVP->Stop();
    co_await engine::Seconds(kStopVideoSecs);

    if (quitRequested_ || EditorSceneTest) {
        // Set before CloseGame, so that HandleQuit lets the resulting quit through instead of
        // refusing it.
        closingApp_ = true;
        App& app = App::Instance();
        app.StartRoutine(app.CloseGame(false));
    } else {
        App::StartZarvoMainMenu();
    }
}

void scr::HandleBackButton() {
    // The back key is offered to the hints dialog first, then to the zoom, and leaves the level
    // only when neither takes it.
    if (HintsDialogTakesBack())
        return;
    ScreenExitButton();
}

void scr::ScreenExitButton() {
    if (UsePinchZoomActive()) {
        EventManager::TriggerEvent(EventManager::LEVELCLOSEUNZOOM);
        return;
    }
    ExitApp(false);
}

namespace {

// The tap surface, also while its click canvas is off (when the level is left).
const TrackClick* TapSurface() {
    // The display's own click canvas is preferred; the search through the scene serves when the
    // display, its canvas or the component is missing. The result can be null.
    if (GameDisplay* display = scr::GD.get(); display && display->ClickCanvas)
        if (auto* taps = display->ClickCanvas->GetComponent<TrackClick>())
            return taps;
    return engine::FindFirst<TrackClick>();
}

}  // namespace

bool scr::UsePinchZoomActive() const {
    const TrackClick* taps = TapSurface();
    return taps && taps->IsZoomMode;
}

bool scr::StutterSource::UsePinchZooom() const {
    return owner_.UsePinchZoomActive();
}

bool scr::StutterSource::useMagnifyingGlass() const {
    return owner_.MGC && owner_.MGC->useMagnifyingGlass;
}

void scr::HandlePauseButton() {
    const int played = App::CurrUserData ? App::CurrUserData->TotalGamesPlayed : 0;
    // With a limit of 5, games are saved while 0 to 4 have been played; a missing user record
    // counts as 0. The second true marks a mid-game save, which the saved-at-success test does not
    // block.
    if (CSI && CSI->SaveMidGameDetails && played < CSI->SaveMidGameDetailsGameCount)
        SaveGamePlayDetails(true, true);
}

bool scr::HandleQuit() {
    // The quit that App::CloseGame asks for at the end of the exit routine goes through.
    if (closingApp_)
        return true;
    // The first quit is refused and starts the exit routine; if one already runs, this flag alone
    // makes it close the application at its end.
    quitRequested_ = true;
    if (!exitRoutineRunning_) {
        ExitingApplication = true;
        CG().CancelDownload();
        StartRoutine(ExitAppIEnum(true, false));
    }
    return false;
}

void scr::SceneLoadExit() {
    // Acts only during start-up; once the level is ready or playing, this call does nothing.
    if (Initialised != GMProgressStatus::ReadyToPlay && Initialised != GMProgressStatus::Finished)
        ExitApp(true);
}

void scr::SaveGamePlayDetails(bool EarlyUserExit, bool MidGameSave) {
    // A success that chained on saved this game already; leaving the finished level (its
    // next level missing from the menu) must not save it a second time.
    if (savedAtSuccess_ && !MidGameSave) {
        engine::Log::Info("the play details of this level were saved at its success");
        return;
    }
    if (Initialised == GMProgressStatus::Finished) {
        if (App::GL) {
            const TrackClick* taps = TapSurface();
            App::GL->SaveGameDetails(MidGameSave, MGC ? MGC->MgGlProp.get() : nullptr,
                                     taps ? taps->MGLP.get() : nullptr);
        }
        if (VSB) {
            // Copies the zoom figures into a value; a missing tool gives nullopt, which differs
            // from a record of zeros.
            const auto record = [](const MagnGlProperties* p) -> std::optional<VidStutZoomRecord> {
                if (!p)
                    return std::nullopt;
                return VidStutZoomRecord{p->ZoomCount, p->SngClckMagCount, p->TotalZoomTime};
            };
            const TrackClick* taps = TapSurface();
            VSB->SaveToDataBase(record(MGC ? MGC->MgGlProp.get() : nullptr),
                                record(taps ? taps->MGLP.get() : nullptr));
            VSB->Reset();
        }
        // The commit follows both saves above, so it comes after whatever they have written.
        if (IdbAccess* db = App::dbAccess())
            db->SaveCommit();
        return;
    }
    App::UpDateUserDataRunningTotalsAndSaveIfChanged();
    // A failed video is left out, as video errors write their own record.
    if (CSI && CSI->SaveTimeOutandAppCloseErr && Initialised != GMProgressStatus::VidLoadFailed) {
        const double secs =
            std::chrono::duration<double>(engine::Clock::Now() - startloadtime).count();
        const std::string code = CG().HasGame() ? CG().LevelCode() : "";
        // A cancel after 12.5 s gives a text that starts with "12.5s", followed by the level code,
        // or by nothing when there is no current game.
        ErrorLog("Level Start Error", EarlyUserExit ? "User Cancel" : "Timeout", App::GameLogKey,
                 fmt::format("{}", secs) + (EarlyUserExit ? "s     -   " : "s    - ") + code);
    }
}
