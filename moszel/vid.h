#pragma once
// An older single-video component, kept for scenes that still carry it; the video-grid game
// does not use it. One engine player with the frame-step controls, a seek that skips a
// request repeated on the same frame, and a fade of the picture's alpha.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/label.h"
#include "engine/video/video_player.h"

#include <memory>
#include <string>

class vid : public engine::Behaviour {
  public:
    std::shared_ptr<engine::VideoPlayer> VP = std::make_shared<engine::VideoPlayer>();
    // The clip's path; given to the player at start when set.
    std::string VC;
    engine::Ref<engine::ui::Label> toptextVP;
    int LastRequestFrameNo = -1;
    int LastRequestCurrFrameNo = -1;

    void VidPause();
    void VidFirstFrame();
    void VidLastFrame();
    void VidNextFrame();
    void VidPreviousFrame();
    void errorReceived();
    // 0 transparent, 1 opaque.
    void SetAlpha(float newVal) { alpha_ = newVal; }
    float alpha() const { return alpha_; }

    // Seeks (pausing unless AndPlay) and plays; nothing when the same frame is asked for
    // again from the same frame.
    void SetFrame(int FrameNo, bool AndPlay);
    // Fades the picture in over NoSecs seconds (from alpha 0 to 1); with NoSecs of 0 or less
    // the picture ends transparent.
    void FadeIn(float NoSecs);

    void Start() override;

  private:
    engine::Routine IEnumFadeIn(float NoSecs);
    float alpha_ = 1;
};
