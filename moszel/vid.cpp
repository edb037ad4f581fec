/*
 * Passes pause and frame-step calls to the shared video_frame_steps functions, and adds a seek
 * that drops repeated requests and a fade that runs as a routine.
 */
#include "moszel/vid.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "moszel/video_frame_steps.h"

void vid::Start() {
    if (!VC.empty() && VP->Url() != VC)
        VP->SetUrl(VC);
}

void vid::VidPause() {
    video_frame_steps::TogglePause(*VP);
}

void vid::VidFirstFrame() {
    video_frame_steps::FirstFrame(*VP);
}

void vid::VidLastFrame() {
    video_frame_steps::LastFrame(*VP);
}

void vid::VidNextFrame() {
    video_frame_steps::NextFrame(*VP);
}

void vid::VidPreviousFrame() {
    video_frame_steps::PreviousFrame(*VP);
}

void vid::errorReceived() {
    video_frame_steps::LogError();
}

void vid::SetFrame(int FrameNo, bool AndPlay) {
    const int current = static_cast<int>(VP->Frame());
    // The pair holds the frame asked for and the frame shown before that seek. SetFrame(100) at
    // frame 40 stores 100 and 40, so a repeat is dropped while the player still reports 40 and
    // goes through once it has moved.
    if (FrameNo == LastRequestFrameNo && current == LastRequestCurrFrameNo)
        return;
    engine::Log::Info("SetFrame {}-{}", FrameNo, current);
    if (!AndPlay)
        VP->Pause();
    VP->SetFrame(FrameNo);
    if (!VP->IsPlaying())
        VP->Play();
    LastRequestFrameNo = FrameNo;
    LastRequestCurrFrameNo = current;
}

void vid::FadeIn(float NoSecs) {
    StartRoutine(IEnumFadeIn(NoSecs));
}

engine::Routine vid::IEnumFadeIn(float NoSecs) {
    const bool fadingIn = NoSecs > 0;
    alpha_ = fadingIn ? 0 : 1;
    const double start = engine::Time::time();
    while (fadingIn && engine::Time::time() - start < NoSecs && alpha_ >= 0 && alpha_ <= 1) {
        co_await engine::Seconds(0.01);
        alpha_ += static_cast<float>(engine::Time::deltaTime()) / NoSecs;
    }
    alpha_ = fadingIn ? 1 : 0;
}
