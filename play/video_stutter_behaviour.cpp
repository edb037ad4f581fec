/*
 * Samples the video's frame number once per update and runs a small state machine on it: normal
 * play, stutter, bad stutter. Update compares the sample with LastVidFrameNo; CheckStutter handles
 * the time outside a stutter, and EndStutter closes one when the number moves again. At the save,
 * ReturnLog must run before SaveToDataBase, because it copies the counters into the record, where
 * the document's limits are checked against them.
 */
#include "play/video_stutter_behaviour.h"

#include "core/app/app.h"
#include "core/settings/current_settings.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"

#include <cmath>

namespace {

VSBCSI Settings() {
    return App::CSI ? App::CSI->VSB : VSBCSI{};
}

}  // namespace

// The clock counts microseconds: a difference of 250000 gives 250 ms. The sign is dropped.
double VideoStutterBehaviour::MsSince(TimePoint t) {
    return std::abs(static_cast<double>((Now() - t).count())) / 1000.0;
}

void VideoStutterBehaviour::Start() {
    if (object())
        SCR = object()->GetComponent<VideoStutterSource>();
}

bool VideoStutterBehaviour::ZoomInUse() const {
    if (!SCR)
        return false;
    return SCR->UsePinchZooom() ? true : SCR->useMagnifyingGlass();
}

void VideoStutterBehaviour::Update() {
    const VSBCSI s = Settings();
    if (!s.UseVideoStutterBehaviour || !SCR || !SCR->IsLevelPlaying() || TraceForeFinished)
        return;
    if (StutterCount > s.MaxStutterCount) {
        // The frame number isn't read in this branch, so a stutter closed here gets the previous
        // update's number as its EndFrame. The flag then stops monitoring until Reset.
        TraceForeFinished = true;
        if (InStutter)
            EndStutter();
    } else {
        CurrentVidFrameNo = SCR->CurrentVidFrameNo();
        if (!Initialised) {
            StartTime = Now();
            VidTotalFrameCount = SCR->LevelNumFrames();
            LastFrameChgTime = Now();
            VSGL = std::make_shared<VidStutGameLog>();
            Initialised = true;
        }
        if (LastVidFrameNo >= 0) {
            if (!InStutter) {
                CheckStutter();
            } else if (CurrentVidFrameNo != LastVidFrameNo) {
                // Frames skipped across the end of a freeze aren't counted as a jump, since only
                // CheckStutter calls AccountFrameJump.
                EndStutter();
            } else if (!InBadStutter && MsSince(LastFrameChgTime) > s.BadShutterTimeMS) {
                InBadStutter = true;
                ++BadStutterCount;
            }
        }
    }
    LastTime = Now();
    LastVidFrameNo = CurrentVidFrameNo;
}

void VideoStutterBehaviour::CheckStutter() {
    if (CurrentVidFrameNo != LastVidFrameNo) {
        AccountFrameJump(LastVidFrameNo, CurrentVidFrameNo);
        LastFrameChgTime = Now();
    } else if (MsSince(LastFrameChgTime) > Settings().ShutterTimeMS) {
        // LastFrameChgTime stays as it is, so the stutter's length includes the wait before it was
        // noticed: with a limit of 100 ms, one ending after 180 ms is stored as 0.18 seconds.
        Current_VSGLD = VidStutGameLogDetail{};
        Current_VSGLD.StartFrame = CurrentVidFrameNo;
        Current_VSGLD.ZoomStart = ZoomInUse();
        InStutter = true;
        ++StutterCount;
    }
}

// A step from 10 to 14 is a jump of 4 and counts as bad when the limit is below 4. On a restart in
// a clip of 300 frames, going from 298 to 2 gives 300 + 2 - 298 = 4, which is held against the
// restart limit.
void VideoStutterBehaviour::AccountFrameJump(int last, int current) {
    const VSBCSI s = Settings();
    if (current > last + 1) {
        ++FrameErrorCount;
        if (current - last > s.BadFrameCountErrorLimit)
            ++BadFrameErrorCount;
    } else if (current < last) {
        // The loop restarted: the frames missed across the end of the clip.
        if (VidTotalFrameCount + current - last > s.RestartFrameCountErrorLimit)
            ++RestartFrameErrorCount;
    }
}

void VideoStutterBehaviour::EndStutter() {
    Current_VSGLD.BigStutt = InBadStutter;
    Current_VSGLD.GameTimeSecs = SCR ? SCR->GameLogSeconds() : 0.0f;
    Current_VSGLD.LoopCount = SCR ? SCR->VidLoopCount() : 0;
    Current_VSGLD.StuttLengthSecs = static_cast<float>(MsSince(LastFrameChgTime) / 1000.0);
    Current_VSGLD.ZoomEnd = ZoomInUse();
    Current_VSGLD.EndFrame = CurrentVidFrameNo;
    if (VSGL) {
        if (Current_VSGLD.StuttLengthSecs > VSGL->LongestStutter)
            VSGL->LongestStutter = Current_VSGLD.StuttLengthSecs;
        VSGL->AddDetail(Current_VSGLD);
    }
    // Must follow the length calculation above, which still needs the old time; the next freeze is
    // measured from here.
    LastFrameChgTime = Now();
    InStutter = false;
    InBadStutter = false;
}

std::shared_ptr<VidStutGameLog> VideoStutterBehaviour::ReturnLog() {
    if (!Initialised || !VSGL)
        return nullptr;
    VSGL->FrameErrorCount = FrameErrorCount;
    VSGL->StutterCount = StutterCount;
    VSGL->BadStutterCount = BadStutterCount;
    VSGL->RestartFrameErrorCount = RestartFrameErrorCount;
    VSGL->BadFrameErrorCount = BadFrameErrorCount;
    VSGL->LoopCount = SCR ? SCR->VidLoopCount() : 0;
    VSGL->RecalcRecord();
    const VSBCSI s = Settings();
    if (s.UseVideoStutterBehaviour && s.SaveVidStutToGameLog &&
        (BadStutterCount > s.SaveVidStutGLBigStuttLim || StutterCount > s.SaveVidStutGLStuttLim))
        return VSGL;
    return nullptr;
}

void VideoStutterBehaviour::SaveToDataBase(const std::optional<VidStutZoomRecord>& MagProp,
                                           const std::optional<VidStutZoomRecord>& ZoomMagProp) {
    if (!Initialised || !VSGL)
        return;
    VSGL->Save(SCR, MagProp, ZoomMagProp);
}

void VideoStutterBehaviour::Reset() {
    // EndStutter adds to the current record, so it has to run before a new one replaces VSGL.
    // ReturnLog and SaveToDataBase give nothing once Initialised is cleared, so both belong before
    // Reset.
    if (InStutter)
        EndStutter();
    Initialised = false;
    TraceForeFinished = false;
}

void VideoStutterBehaviour::Test() {
    if (Settings().UseVideoStutterBehaviour)
        StartRoutine(TestRoutine());
}

engine::Routine VideoStutterBehaviour::TestRoutine() {
    while (!SCR || !SCR->IsLevelPlaying())
        co_await engine::Seconds(1.0);
    while (SCR && SCR->IsLevelPlaying()) {
        co_await engine::Seconds(engine::Random::RangeInclusive(2, 4));
        if (!SCR || !SCR->IsLevelPlaying())
            break;
        SCR->PauseVideo();
        const VSBCSI s = Settings();
        const double ms = engine::Random::Range(0, 2) == 0
                              ? s.ShutterTimeMS + engine::Random::Range(20, 50)
                              : s.BadShutterTimeMS + engine::Random::Range(200, 750);
        engine::Log::Info("Test stutter {} ms", ms);
        co_await engine::Seconds(ms / 1000.0);
        // Played again even if the level stopped during the pause, so the self-test doesn't leave
        // the video paused.
        if (SCR)
            SCR->PlayVideo();
    }
}
