#pragma once
// Plays the video behind the puzzle through one clip player: a library video, a list of
// clips or a plain address. It loops the chosen stretch of frames (start to end frame) by
// watching the frame once per frame and seeking back, and at the end of a stretch of a
// list moves on to the next clip (or a new random stretch). The scene controller prepares
// it, polls the current player's prepared state and starts it.
//
// One engine player here; the second player and the video-site player are not built.
#include "engine/core/behaviour.h"
#include "engine/core/class_state.h"
#include "engine/core/clock.h"
#include "engine/core/object.h"
#include "moszel/kw_videoplayer.h"
#include "moszel/mz_vid.h"
#include "moszel/mz_vid_list.h"

#include <memory>
#include <string>

class VideoControl : public engine::Behaviour {
  public:
    engine::Ref<KWVideoplayer> CVP1;
    bool UseAudio = false;
    int StartFrame = -1;
    int EndFrame = -1;
    bool RunCheckVideoLoop = false;
    float LoopChangSecs = 0.3f;
    engine::Clock::time_point LastLoopStart = engine::Clock::Now() - std::chrono::hours(24 * 36500);
    std::shared_ptr<MZVidClipList> CurrentMZVCL;
    int CurrentMZVCLIndex = 0;

    // The library video playing, or none; outlives the scene so other screens can ask.
    static inline std::shared_ptr<MZVid> CurrentMZV = engine::ClassWide(CurrentMZV);
    static bool PlayingMZVid() { return CurrentMZV != nullptr; }

    // The player in use.
    KWVideoplayer* CurrentVC() const { return CVP1.get(); }
    int CurrentFrame() const;
    int FrameCount() const;
    int MinFrameLoop() const;

    void Prepare(std::shared_ptr<MZVidClipList> MZVCL, bool PlayAudio, float CheckFrameRate,
                 int CheckFrameCount, float playbackSpeed);
    void Prepare(std::shared_ptr<MZVid> MZV, bool PlayAudio, float CheckFrameRate,
                 int CheckFrameCount, float playbackSpeed, bool ClearPrevious);
    void Prepare(const std::string& Url, bool PlayAudio, float CheckFrameRate, int CheckFrameCount,
                 float playbackSpeed);
    void Play();
    void Stop();
    void CheckVideoLoop(bool ForceEndLoop);
    void VidLoopFinishedEvent(bool isLooping);

    void Update() override { CheckVideoLoop(false); }

  private:
    void SwitchVideoPlayers();
    void SwitchVideos();
    std::shared_ptr<MZVid> ClipAt(int index) const;
};
