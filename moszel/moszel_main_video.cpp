// MoszelMainController: the video's preparation, its time-outs and the video errors.
#include "moszel/moszel_main.h"

#include "core/app/app.h"
#include "core/boot/connecting_text.h"
#include "core/dialogs/dialog.h"
#include "core/zrf/zrf_paths.h"
#include "data/content/current_game.h"
#include "engine/core/log.h"
#include "moszel/kw_videoplayer.h"
#include "moszel/mz_menu_control.h"
#include "moszel/mz_vid.h"
#include "moszel/mz_vid_list.h"
#include "moszel/video_control.h"
#include "play/scr_enums.h"

#include <chrono>
#include <filesystem>

namespace {

double SecondsSince(engine::Clock::time_point t) {
    return std::chrono::duration<double>(engine::Clock::Now() - t).count();
}

// No current game counts as not streaming. A true answer also guarantees that App::CG is set,
// which callers rely on when they read it next.
bool Streaming() {
    return App::CG && !App::CG->DownLoadVidFiles;
}

}  // namespace

// Starts the preparation and hooks up the player's error event. The hook is made once per
// controller; with no current player errorSubscribed_ stays false, so the next call tries again.
void MoszelMainController::PrepareVideo(float CheckFrameRate, int CheckFrameCount,
                                        float playbackSpeed) {
    StartRoutine(PrepareRoutine(CheckFrameRate, CheckFrameCount, playbackSpeed));
    KWVideoplayer* current = VC ? VC->CurrentVC() : nullptr;
    if (!current || errorSubscribed_)
        return;
    errorSubscribed_ = true;
    errorToken_ =
        current->VP->errorReceived.Add([this](engine::VideoPlayer&, const std::string& message) {
            // Must be set before VidError, which reads it through VideoIsUnplayable to decide
            // whether the video leaves the library.
            playerErrorSeen_ = true;
            VidError(message, GMGameError::UnknownError);
        });
}

engine::Routine MoszelMainController::PrepareRoutine(float CheckFrameRate, int CheckFrameCount,
                                                     float playbackSpeed) {
    if (CurrentMZVid)
        VidPlayFullFileName = CurrentMZVid->FullFilePath;
    // An error left from the previous video would make IsVideoPrepared fail this one at once, and
    // the old player verdict would count against it.
    VPErrmessage.clear();
    playerErrorSeen_ = false;
    if (!VC) {
        VidError("Prepare Error", GMGameError::VidPrepareFail);
        co_return;
    }
    // The order matters: a clip list comes before a single video, and the bare path is used for a
    // level, which has neither.
    if (CurrentMZVCL)
        VC->Prepare(CurrentMZVCL, UseAudio, CheckFrameRate, CheckFrameCount, playbackSpeed);
    else if (CurrentMZVid)
        VC->Prepare(CurrentMZVid, UseAudio, CheckFrameRate, CheckFrameCount, playbackSpeed, true);
    else
        VC->Prepare(VidPlayFullFileName, UseAudio, CheckFrameRate, CheckFrameCount, playbackSpeed);
    co_await engine::Seconds(0.001);
}

// Reports readiness and also acts on errors and time-outs, so a call can change Initialised or
// open the error dialog. A camera game has no video to wait for and is ready at once.
bool MoszelMainController::IsVideoPrepared() {
    if (App::CG && App::CG->Type == CurrentGame::CGLoadType::MZCam)
        return true;
    KWVideoplayer* current = VC ? VC->CurrentVC() : nullptr;
    const bool prepared = current && current->isPrepared();
    if (!VPErrmessage.empty()) {
        VidError(VPErrmessage, GMGameError::VidPrepareFail);
        return false;
    }
    // Holds only while finishvidloadtime lies in the future. The first check that finds the video
    // ready or playing pulls it back to now, and later checks leave it alone.
    if (current && (prepared || current->isPlaying()) && finishvidloadtime > engine::Clock::Now())
        finishvidloadtime = engine::Clock::Now();
    const double elapsed = SecondsSince(StartPrepareTime);
    // Only a built-in level's video streams or is stream-tested; a player's video has a
    // current game of its own that never does.
    if (Streaming() && App::CG->TestVidStream && elapsed > CSI->VidTestPrepareTimeOut) {
        // The stream test ran out of time: the level goes back to LoadLevel with the stream marked
        // as failed. Clearing TestVidStream keeps this branch from being taken again for the same
        // current game.
        App::StreamFailed = true;
        App::StreamTested = true;
        App::CG->TestVidStream = false;
        Initialised = GMProgressStatus::LoadLevel;
        return false;
    }
    // A single video has its own limits, by type. Clip lists and levels have no CurrentMZVid and
    // take the streaming or download limit.
    double limit = 0;
    if (CurrentMZVid)
        limit = CurrentMZVid->enumVidType() == MZVidType::YouTubeVideo
                    ? CSI->VidTestPrepareTimeOutYouT
                    : CSI->VidTestPrepareTimeOutLocal;
    else
        limit = Streaming() ? CSI->VidPrepareStreamTimeOut : CSI->VidPrepareDownLoadTimeOut;
    if (!prepared && elapsed > limit) {
        if (App::CG)
            App::CG->TestVidStream = false;
        // A test run reports the time-out as an error instead of falling back to another load, so
        // the failure shows in its result.
        if (TestMode) {
            VidError("",
                     Streaming() ? GMGameError::VidPrepareTimedOut : GMGameError::VidLoadTimedOut);
        } else if (Streaming()) {
            // Outside a test a slow stream is no error for the player: the level is loaded again
            // without a dialog.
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

// True means that playback was requested, not that a picture is showing.
bool MoszelMainController::VPPlay() {
    if (!VC) {
        VidError("Play Error", GMGameError::VidPlayFail);
        return false;
    }
    VC->Play();
    return true;
}

// Decides whether VidError removes the video from the library or merely marks it as failed. Web
// videos are never judged unplayable, whatever the error.
bool MoszelMainController::VideoIsUnplayable(GMGameError GMErr) const {
    if (!CurrentMZVid)
        return false;
    std::string path = CurrentMZVid->FullFilePath;
    if (ZRF::X::IsWebSource(path) || CurrentMZVid->enumVidType() == MZVidType::YouTubeVideo)
        return false;  // a connection can come back
    if (path.starts_with("file://"))
        path.erase(0, 7);
    // With an error code the check does not throw; a path that cannot be looked up gives false and
    // counts as a missing file.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return true;
    // The file is there: only the player's own verdict on it (not a video) removes it.
    return playerErrorSeen_ && GMErr != GMGameError::VidLoadTimedOut &&
           GMErr != GMGameError::VidPrepareTimedOut;
}

void MoszelMainController::VidError(const std::string& ErrMessage, GMGameError GMErr) {
    // A failure during a stream test is not shown: the level returns to LoadLevel with the stream
    // marked as failed. Streaming comes before the App::CG access because it checks the pointer.
    if (!TestMode && Streaming() && App::CG->TestVidStream) {
        App::StreamFailed = true;
        App::CG->TestVidStream = false;
        Initialised = GMProgressStatus::LoadLevel;
        return;
    }
    // ExitApp reads this later and turns it into the LoadError exit status.
    App::LastGameErrorStatus = GMErr;
    // Never empty, even without a text: "" gives "{error:} ". IsVideoPrepared can therefore use
    // emptiness as its sign for no error.
    VPErrmessage = "{error:" + ErrMessage + "} ";
    if (auto* text = connectingtext::instance.get())
        text->SetConnectingText("Oops!");
    Initialised = GMProgressStatus::VidLoadFailed;
    // Test runs stop here, so they neither change the library nor wait on a dialog.
    if (TestMode)
        return;
    if (CurrentMZVid) {
        if (VideoIsUnplayable(GMErr)) {
            if (App::MVL)
                App::MVL->RemoveVid(*CurrentMZVid);
        } else {
            CurrentMZVid->PlayFailed = true;
        }
    }
    ShowVidErrorDialog(ErrMessage, GMErr);
}

// The dialog is cloned on first use and kept for later errors. While it is showing, further errors
// add no second one.
void MoszelMainController::ShowVidErrorDialog(const std::string& ErrMessage, GMGameError GMErr) {
    if (!VidErrorDlg && dialogPrefab)
        VidErrorDlg = dialogPrefab->Clone();
    if (ShowingVidErrorDlg)
        return;
    std::string message =
        std::string("Unfortunately could not play the video.\n") + GMGameErrorName(GMErr);
    if (!ErrMessage.empty())
        message += "\n" + ErrMessage;
    Dialog* dialog = VidErrorDlg.get();
    if (!dialog) {
        engine::Log::Error("the video-grid scene has no dialog for: {}", message);
        return;
    }
    // Set only once a dialog is known to exist; otherwise the flag would block later errors with
    // nothing on screen to clear it.
    ShowingVidErrorDlg = true;
    auto leave = [this] {
        ShowingVidErrorDlg = false;
        if (MZMC)
            MZMC->MainMenuFromMoszel();
        else
            ExitApp();
        return true;
    };
    DialogActions actions{{"Close", leave}};
    // A library video kept after a failure that may pass (a link that did not resolve, a
    // time-out) can be taken out of the library here.
    if (CurrentMZVid && MZVidList::Current().Find(std::to_string(CurrentMZVid->ID)))
        actions.push_back({"Delete Video", [this, leave] {
                               // The deletion comes before leave, which starts the way out of the
                               // scene. The action holds its own copy of leave, since the local
                               // one ends with this method.
                               if (VC)
                                   VC->DeleteVidClip();
                               return leave();
                           }});
    dialog->Show("Zarvo", message, actions, "Close", std::nullopt, nullptr, false, {},
                 engine::Color{0, 0, 0, 0.8f}, nullptr, false);
}
