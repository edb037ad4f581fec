#pragma once
// The frame-step controls a scene may bind to an engine player: pause or play, first, last,
// next and previous frame. The clip player contract and the older single-video component
// both offer them.
#include "engine/video/video_player.h"

namespace video_frame_steps {

// Pauses a playing player, otherwise plays.
void TogglePause(engine::VideoPlayer& VP);
void FirstFrame(engine::VideoPlayer& VP);
// Two before the end: the last frame the clock shows.
void LastFrame(engine::VideoPlayer& VP);
void NextFrame(engine::VideoPlayer& VP);
// From frame 0 round to the end.
void PreviousFrame(engine::VideoPlayer& VP);
// The log line of a player's error.
void LogError();

}  // namespace video_frame_steps
