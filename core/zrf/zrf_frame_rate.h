#pragma once
// The frame-rate and rendering-quality policy. Power saving (the player's choice) runs at
// 30 frames per second with the lowest quality; developer mode may set the rate from the
// settings' TargetFrameRate to measure devices. Called when the playing scenes start,
// after the player's settings are saved and after a device test batch.
namespace ZRF::X {

// The policy above, then SetQualityLevel.
void SetScreenFrameRate();
// Vertical sync (count 1) and no cap; with power saving, no vertical sync and 30 fps.
void SetDefaultScreenFrameRate();
// The settings' DefQualityLevel (lowered to the engine's last level), or 0 with power
// saving, which also empties the icon pool before each game (ImagePoolClearforGame).
void SetQualityLevel();

}  // namespace ZRF::X
