/*
 * Drives an engine player by single frames; each seek pauses first, so playback does not run on
 * from the frame just chosen.
 */
#include "moszel/video_frame_steps.h"

#include "engine/core/log.h"

#include <string>

namespace video_frame_steps {

void TogglePause(engine::VideoPlayer& VP) {
    // A stopped player and a paused one both take the Play branch, so the control also starts a
    // video.
    if (VP.IsPlaying() && !VP.IsPaused())
        VP.Pause();
    else
        VP.Play();
}

void FirstFrame(engine::VideoPlayer& VP) {
    VP.Pause();
    VP.SetFrame(0);
}

void LastFrame(engine::VideoPlayer& VP) {
    VP.Pause();
    VP.SetFrame(VP.FrameCount() - 2);
}

void NextFrame(engine::VideoPlayer& VP) {
    VP.Pause();
    VP.SetFrame(VP.Frame() + 1);
}

void PreviousFrame(engine::VideoPlayer& VP) {
    VP.Pause();
    VP.SetFrame(VP.Frame() == 0 ? VP.FrameCount() : VP.Frame() - 1);
}

void LogError() {
    engine::Log::Info("wid errorReceived{}", std::string(100, '-'));
}

}  // namespace video_frame_steps
