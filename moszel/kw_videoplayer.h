#pragma once
// The clip player contract of the video-grid game: one engine video player plus what the
// game needs on top of it. A clip's start and end frames, an end-of-loop action, a frame
// number corrected by a factor, and seeks that never overlap: a seek asked for while one
// runs is dropped, or (marked Reseek) held back and done when the first one ends, the last
// such request winning. Every virtual has a working body; the plain engine player
// (ControllerUnityVideoPlayer) changes nothing, a video-site player overrides part of it.
//
// Main thread only; the engine's loop-point and seek-completed notifications come there.
#include "core/services/delegates.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/video/video_player.h"

#include <cstdint>
#include <memory>
#include <string>

struct MZVid;
namespace engine {
class AssetBundle;
}

class KWVideoplayer : public engine::Behaviour {
  public:
    // Shared, so a notification raised while the scene goes never reads a player that is gone.
    std::shared_ptr<engine::VideoPlayer> VP = std::make_shared<engine::VideoPlayer>();
    engine::Ref<engine::AudioSource> VPAudioSource;
    bool _UseAudio = false;
    float WebGlFrameRateCorrection = 1;
    int LastRequestFrameNo = -1;
    int LastRequestCurrFrameNo = -1;
    bool PauseAfterSeek = false;
    bool PlayAfterSeek = false;
    bool isSeeking = false;
    int ReseekFrame = -1;  // -1: no held-back seek
    int _StartFrame = -1;
    int _EndFrame = -1;
    int prvframeCount = -1;  // -1 or 0: not read from the prepared video yet
    BoolDelegate EndLoopAction;

    virtual bool UseAudio() const { return _UseAudio; }
    virtual void SetUseAudio(bool value) { _UseAudio = value; }
    virtual int EndFrame() const { return _EndFrame; }
    virtual void SetEndFrame(int value) { _EndFrame = value; }
    virtual int StartFrame() const { return _StartFrame; }
    virtual void SetStartFrame(int value) { _StartFrame = value; }
    // Plays the clip of the current game's video name from a bundle file; false (logged)
    // when the bundle or the clip is not there.
    virtual bool LoadAssetBundle(const std::string& VidPlayFullFileName);
    // The engine frame times the correction, truncated, less one (0 for frames 0 and 1).
    virtual std::int64_t FrameCalc();
    virtual void Pause();
    // Starts playing; a null action keeps the previous end-of-loop action.
    virtual void Play(BoolDelegate NewEndLoopAction);
    virtual void Stop();
    // The video's end points, then its path.
    virtual void Prepare(const MZVid& MZV, bool PlayAudio, float CheckFrameRate,
                         int CheckFrameCount, float playbackSpeed);
    // Prepares a new address; the address already loaded only plays again. No time-out:
    // the caller polls isPrepared.
    virtual void Prepare(const std::string& Url, bool PlayAudio, float CheckFrameRate,
                         int CheckFrameCount, float playbackSpeed);
    virtual bool isPrepared() const { return VP->IsPrepared(); }
    // Seeks (frames below 1 go to 1) unless a seek runs; see the header comment.
    virtual void SetFrame(int FrameNo, bool AndPlay, bool AndPause, bool Reseek);
    // 0 transparent, 1 opaque.
    virtual void SetAlpha(float newVal) { alpha_ = newVal; }
    // True: the picture covers the target, the overflow cut off; false: all of it, with bars.
    virtual void SetFillScreen(bool Fill) {
        fillScreen_ = Fill;
        VP->SetAspectRatio(Fill ? engine::VideoAspectRatio::FitOutside
                                : engine::VideoAspectRatio::FitInside);
    }
    virtual engine::Vec2 CurrentVideoResolution() const {
        return {static_cast<float>(VP->Width()), static_cast<float>(VP->Height())};
    }

    const std::string& url() const { return VP->Url(); }
    double playbackSpeed() const { return VP->PlaybackSpeed(); }
    void SetPlaybackSpeed(double speed) { VP->SetPlaybackSpeed(speed); }
    std::int64_t frame() const { return VP->Frame(); }
    // The engine's count, read once per prepared video.
    int frameCount();
    bool isPaused() const { return VP->IsPaused(); }
    bool isPlaying() const { return VP->IsPlaying(); }
    bool isLooping() const { return VP->IsLooping(); }
    float alpha() const { return alpha_; }
    bool fillScreen() const { return fillScreen_; }

    // Controls a scene may bind; they act on the engine player alone.
    void VidPause();
    void VidFirstFrame();
    void VidLastFrame();
    void VidNextFrame();
    void VidPreviousFrame();
    void errorReceived();

    // The engine's notifications.
    void VidEndPoint();
    void VidSeekEnded();

    void Start() override;
    void OnDestroy() override;

  private:
    void SetupVideoAudio();
    // The object's name for the log lines.
    const std::string& Name() const { return object()->name(); }

    float alpha_ = 1;
    bool fillScreen_ = false;
    engine::EventToken loopToken_ = 0, seekToken_ = 0;
    std::shared_ptr<engine::AssetBundle> bundle_;
};

// The plain engine player.
class ControllerUnityVideoPlayer : public KWVideoplayer {};
