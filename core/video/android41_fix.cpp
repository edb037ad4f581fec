/*
 * Watches the player's frame number once per frame, in two stages. The loop test ends either by
 * turning ForceLoop on or by stopping the per-frame check. With ForceLoop on, Update restarts the
 * clip when it reaches loopframeno. A forced seek clears VidSeekCompleted, which blocks further
 * jumps until the player's seekCompleted event sets it again; ignoreframe then holds them off
 * until the frame number is low.
 */
#include "core/video/android41_fix.h"

#include "core/app/app.h"
#include "core/records/error_log.h"
#include "engine/core/device.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"

namespace {

Android41Fix::TimePoint Now() {
    return Android41Fix::TimePoint(engine::Time::realMicros());
}

}  // namespace

void Android41Fix::Setup() {
    AFP = App::CSI ? App::CSI->AFP : Android41FixProp{};
    if (!VP) {
        engine::Log::Warning("Android41Fix: no video player to watch");
        return;
    }
    frameCount = VP->FrameCount();
    // With 300 frames and a lastframenoneg of 5, a forced loop acts from frame 295.
    loopframeno = frameCount - AFP.lastframenoneg;

    // Attached once however often Setup runs. The listener holds the component weakly, so a
    // player that outlives the watchdog never calls into a destroyed one.
    Detach();
    std::weak_ptr<engine::Component> self = weak_from_this();
    seekToken_ = VP->seekCompleted.Add([this, self](engine::VideoPlayer& source) {
        // lock alone still succeeds while another owner holds a destroyed component, so the mark
        // is tested too.
        if (auto alive = self.lock(); alive && !alive->destroyed())
            VideoSeekCompleted(source);
    });
    attachedTo_ = VP;

    if (!AFP.UseAndroid41Fix)
        return;
    const std::string& os = engine::Device::info().operatingSystem;
    // An empty prefix matches every system; JustForceLoopTest runs the test whatever the system
    // is.
    if (os.starts_with(AFP.operatingSystemprefix) || AFP.JustForceLoopTest) {
        engine::Log::Info("Test vid Loop");
        RunUpdate = true;
        TestAndroid41FixVidLoop = true;
    }
    // Comes after the test's switches so that it overrides them when both apply.
    if (AFP.JustForceLoop) {
        RunUpdate = true;
        TestAndroid41FixVidLoop = false;
        ForceLoop = true;
    }
    SameFrameNoCount = 0;
    SameFrameNodatetime = Now();
}

void Android41Fix::Update() {
    if (!RunUpdate || !VP)
        return;
    if (!VP->IsPrepared()) {
        // Nothing plays yet: neither a stuck frame nor a loop point to act on.
        SameFrameNodatetime = Now();
        return;
    }
    // Tried again each frame until the player reports a count, because loopframeno is derived from
    // it.
    if (frameCount <= 0) {
        frameCount = VP->FrameCount();
        loopframeno = frameCount - AFP.lastframenoneg;
        SameFrameNodatetime = Now();
    }

    const std::int64_t F = VP->Frame();
    if (TestAndroid41FixVidLoop) {
        if (F != lastframeno) {
            SameFrameNoCount = 0;
            SameFrameNodatetime = Now();
        } else {
            ++SameFrameNoCount;
        }
        const auto still = Now() - SameFrameNodatetime;
        // The limit is in seconds, fractions included, so the verdict depends on elapsed time and
        // not on how many updates ran.
        if (still > std::chrono::duration<double>(AFP.SameFrameNoTimeSpan)) {
            engine::Log::Info("Android41Fix Failed Test");
            SaveOncePerDevice(SaveErrLogFailTestKey, AFP.SaveErrLogFailTest,
                              "Vid Failed Loop Test");
            TestAndroid41FixVidLoop = false;
            // Only a fall of more than 20 frames counts as a loop: from 295 to 3 passes, from 295
            // to 280 does not.
            ForceLoop = true;
        } else if (F + 20 < lastframeno) {
            engine::Log::Info("Android41Fix Passed Test");
            SaveOncePerDevice(SaveErrLogPassTestKey, AFP.SaveErrLogPassTest,
                              "Vid Passed Loop Test!");
            TestAndroid41FixVidLoop = false;
            ForceLoop = false;
            RunUpdate = false;
        }
    }

    if (ForceLoop && VidSeekCompleted && !ignoreframe && F >= loopframeno) {
        engine::Log::Info("force lop;{}", F);
        if (AFP.ForceLoopStopPlay) {
            VP->Stop();
            VP->Play();
        } else {
            // Cleared before the seek is requested: if the completion arrived within SetFrame,
            // clearing it afterwards would block every later loop.
            VidSeekCompleted = false;
            VP->SetFrame(0);
        }
    }
    // With loopframeno 295 the limit is 147.5, so frame 147 ends the ignoring.
    if (ignoreframe && static_cast<double>(F) < static_cast<double>(loopframeno) * 0.5)
        ignoreframe = false;
    // Read again instead of reusing F, since a restart above may have moved the player.
    lastframeno = VP->Frame();
}

void Android41Fix::VideoSeekCompleted(engine::VideoPlayer& source) {
    if (!source.IsPlaying())
        source.Play();
    engine::Log::Info("VideoSeekCompleted force loop;{}", source.Frame());
    VidSeekCompleted = true;
    ignoreframe = true;
    // The next Update then compares with a number from after the seek and does not take the jump
    // for a loop of the player's own.
    lastframeno = source.Frame();
}

void Android41Fix::OnDestroy() {
    Detach();
}

void Android41Fix::Detach() {
    // From the player the listener was added to, while that player lives.
    if (auto player = attachedTo_.lock())
        player->seekCompleted.Remove(seekToken_);
    attachedTo_.reset();
    seekToken_ = 0;
}

void Android41Fix::SaveOncePerDevice(const char* key, bool enabled,
                                     const std::string& eventType) const {
    // A switched-off outcome leaves the key at 0, so it can still be recorded once the switch is
    // on.
    if (engine::Prefs::GetInt(key, 0) != 0 || !enabled)
        return;
    const ErrorLog record("Video Error", eventType, App::GameLogKey,
                          VP ? VP->Url() : std::string());
    engine::Prefs::SetInt(key, 1);
}
