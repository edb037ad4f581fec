/*
 * Drives one engine video player: takes a clip from an address or an asset bundle, plays and
 * pauses it together with an optional audio source, and does seeks one after another. Start
 * subscribes to the player's events, which lead to VidEndPoint at the loop point and to
 * VidSeekEnded after a seek. SetFrame and VidSeekEnded share isSeeking, the two after-seek flags
 * and ReseekFrame, so SetFrame relies on Start having run: without the event isSeeking would stay
 * true and later seeks would be held back or dropped.
 */
#include "moszel/kw_videoplayer.h"

#include "core/app/app.h"
#include "core/settings/current_settings.h"
#include "data/content/current_game.h"
#include "engine/bundles/asset_bundle.h"
#include "engine/core/log.h"
#include "moszel/mz_vid.h"
#include "moszel/video_frame_steps.h"

#include <algorithm>
#include <cctype>

namespace {

bool IsWebAddress(const std::string& url) {
    // Six characters are enough for the longer prefix, HTTPS:, and a shorter string is simply
    // taken whole.
    std::string upper = url.substr(0, 6);
    // The unsigned char parameter matters: std::toupper is undefined for negative values, which a
    // plain char can have for non-ASCII bytes.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper.starts_with("HTTP:") || upper.starts_with("HTTPS:");
}

}  // namespace

void KWVideoplayer::Start() {
    loopToken_ = VP->loopPointReached.Add([this](engine::VideoPlayer&) { VidEndPoint(); });
    seekToken_ = VP->seekCompleted.Add([this](engine::VideoPlayer&) { VidSeekEnded(); });
}

// The handlers capture this, and the shared player may outlive this object, so they must be
// removed here.
void KWVideoplayer::OnDestroy() {
    VP->loopPointReached.Remove(loopToken_);
    VP->seekCompleted.Remove(seekToken_);
    if (bundle_)
        bundle_->Unload();
}

// The old bundle is unloaded before the new one is opened, so a failed load does not bring it
// back. The new one stays open until the next load or OnDestroy.
bool KWVideoplayer::LoadAssetBundle(const std::string& VidPlayFullFileName) {
    if (bundle_)
        bundle_->Unload();
    std::string why;
    bundle_ = engine::AssetBundle::OpenFile(VidPlayFullFileName, &why);
    if (!bundle_) {
        engine::Log::Error("Failed to load AssetBundle! {} ({})", VidPlayFullFileName, why);
        return false;
    }
    const std::string clipName = App::CG && App::CG->VF ? App::CG->VF->VidFileName() : "";
    engine::Log::Info("LoadAssetBundle File = {}", clipName);
    auto clip = bundle_->ExtractToFile(clipName, &why);
    if (!clip) {
        engine::Log::Error("Failed to load VidClip ! {} ({})", clipName, why);
        return false;
    }
    // Only the address is set here; preparing and playing are separate calls.
    VP->SetUrl(clip->string());
    engine::Log::Info("loaded AssetBundle! {}", VidPlayFullFileName);
    return true;
}

// With a correction of 0.5, engine frame 200 becomes 100 and the result is 99.
std::int64_t KWVideoplayer::FrameCalc() {
    const float corrected = static_cast<float>(VP->Frame()) * WebGlFrameRateCorrection;
    const auto f = static_cast<std::int64_t>(corrected);
    return f > 1 ? f - 1 : 0;
}

void KWVideoplayer::Pause() {
    isSeeking = PauseAfterSeek = PlayAfterSeek = false;
    VP->Pause();
    engine::Log::Info("Pause {}", Name());
    if (auto* audio = VPAudioSource.get(); audio && audio->isPlaying())
        audio->Pause();
}

// The seek flags are cleared, so a Play during a seek is not followed by the pause or play that
// seek had asked for.
void KWVideoplayer::Play(BoolDelegate NewEndLoopAction) {
    engine::Log::Info("Play {} playing {} prepared {} frame {}", Name(), VP->IsPlaying(),
                      VP->IsPrepared(), VP->Frame());
    prvframeCount = static_cast<int>(VP->FrameCount());
    PauseAfterSeek = PlayAfterSeek = isSeeking = false;
    if (NewEndLoopAction)
        EndLoopAction = std::move(NewEndLoopAction);
    VP->Play();
    if (auto* audio = VPAudioSource.get(); UseAudio() && audio && !audio->isPlaying())
        audio->Play();
}

void KWVideoplayer::Stop() {
    engine::Log::Info("Stop {} playing {}", Name(), VP->IsPlaying());
    VP->Stop();
}

void KWVideoplayer::Prepare(const MZVid& MZV, bool PlayAudio, float CheckFrameRate,
                            int CheckFrameCount, float playbackSpeed) {
    SetStartFrame(MZV.StartFrame);
    SetEndFrame(MZV.EndFrame);
    Prepare(MZV.FullFilePath, PlayAudio, CheckFrameRate, CheckFrameCount, playbackSpeed);
}

void KWVideoplayer::Prepare(const std::string& Url, bool PlayAudio, float CheckFrameRate,
                            int CheckFrameCount, float /*playbackSpeed*/) {
    SetUseAudio(PlayAudio);
    isSeeking = PauseAfterSeek = PlayAfterSeek = false;
    // An address already loaded is not prepared again, and the settings further down are not
    // applied again either. Play gets a null action, which keeps the current end-of-loop action.
    if (Url == VP->Url()) {
        engine::Log::Info("Prepare(string Url the same as before {} playing {} prepared {}", Name(),
                          VP->IsPlaying(), VP->IsPrepared());
        if (!VP->IsPlaying() || VP->IsPaused())
            Play(nullptr);
        return;
    }
    engine::Log::Info("Prepare(string Url {} playing {} prepared {}", Name(), VP->IsPlaying(),
                      VP->IsPrepared());
    if (VP->IsPlaying())
        Stop();
    // The engine player opens files and web addresses alike; the kind is only logged.
    engine::Log::Info("{} source {}", Name(), IsWebAddress(Url) ? "address" : "clip");
    VP->SetUrl(Url);
    // A server that never answers must not hold up the frame loop: the caller's time-out
    // decides.
    VP->SetWaitForPrepare(!IsWebAddress(Url));
    // App::CSI must be set by now; it is dereferenced without a test.
    const CurrentSettings& csi = *App::CSI;
    VP->SetSkipOnDrop(csi.VidskipOnDrop);
    // A negative rate or count from the caller switches this check off, and FrameCount() > 0
    // guards the division. An expected 300 frames against 600 in the player gives a factor of 0.5.
    if (CheckFrameRate >= 0 && CheckFrameCount >= 0 && VP->FrameCount() > 0 &&
        VP->FrameRate() != CheckFrameRate)
        WebGlFrameRateCorrection =
            static_cast<float>(CheckFrameCount) / static_cast<float>(VP->FrameCount());
    // Only speeds above 0 and up to 1 are taken from the settings; with another value the player
    // keeps the speed it has.
    if (csi.VidPlaybackSpeed > 0 && csi.VidPlaybackSpeed <= 1)
        VP->SetPlaybackSpeed(csi.VidPlaybackSpeed);
    SetupVideoAudio();
    engine::Log::Info("Prepare {}", Url);
    VP->Prepare();
    // Forgets the old clip's count, so that frameCount() asks the player again.
    prvframeCount = -1;
}

void KWVideoplayer::SetupVideoAudio() {
    VP->EnableAudioTrack(0, UseAudio());
}

// While a seek runs, the request's AndPlay and AndPause are ignored: a held-back frame ends with
// the flags of the seek already running. The last-request fields are updated even for a dropped
// request.
void KWVideoplayer::SetFrame(int FrameNo, bool AndPlay, bool AndPause, bool Reseek) {
    const int current = static_cast<int>(VP->Frame());
    if (isSeeking) {
        engine::Log::Info("NO SetFrame {} current {}", FrameNo, current);
        if (Reseek)
            ReseekFrame = FrameNo;
    } else {
        PlayAfterSeek = AndPlay;
        isSeeking = true;
        PauseAfterSeek = AndPause;
        engine::Log::Info("SetFrame {} current {}", FrameNo, current);
        FrameNo = std::max(FrameNo, 1);
        VP->SetFrame(FrameNo);
    }
    LastRequestFrameNo = FrameNo;
    LastRequestCurrFrameNo = current;
}

// A held-back seek starts at once and isSeeking stays true, so the after-seek flags wait for its
// end. If 80 and then 120 are held back during a seek to 50, the player goes from 50 straight to
// 120.
void KWVideoplayer::VidSeekEnded() {
    engine::Log::Info("Seek Ended {}", Name());
    if (ReseekFrame >= 0) {
        engine::Log::Info("ReSeek {}", ReseekFrame);
        VP->SetFrame(ReseekFrame);
        ReseekFrame = -1;
        return;
    }
    isSeeking = false;
    // If both flags are set, pausing wins: Pause() clears PlayAfterSeek before it is tested below.
    if (PauseAfterSeek)
        Pause();
    if (PlayAfterSeek)
        Play(nullptr);
    PauseAfterSeek = PlayAfterSeek = false;
}

// The return to the start frame asks for neither play nor pause and is dropped if a seek is
// running. The action is called after the seek was requested, not after it has ended.
void KWVideoplayer::VidEndPoint() {
    if (StartFrame() > 0)
        SetFrame(StartFrame(), false, false, false);
    if (EndLoopAction)
        EndLoopAction(true);
}

// A count of 0 is not kept as an answer, so a call made too early does not block a later reading.
int KWVideoplayer::frameCount() {
    if (prvframeCount <= 0)
        prvframeCount = static_cast<int>(VP->FrameCount());
    return prvframeCount;
}

// This control and the frame steps below pass on only the engine player, so they do not set
// isSeeking, the after-seek flags or the last-request fields.
void KWVideoplayer::VidPause() {
    video_frame_steps::TogglePause(*VP);
}

void KWVideoplayer::VidFirstFrame() {
    video_frame_steps::FirstFrame(*VP);
}

void KWVideoplayer::VidLastFrame() {
    video_frame_steps::LastFrame(*VP);
}

void KWVideoplayer::VidNextFrame() {
    video_frame_steps::NextFrame(*VP);
}

void KWVideoplayer::VidPreviousFrame() {
    video_frame_steps::PreviousFrame(*VP);
}

void KWVideoplayer::errorReceived() {
    video_frame_steps::LogError();
}
