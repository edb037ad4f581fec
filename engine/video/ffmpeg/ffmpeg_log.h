#pragma once
// FFmpeg's texts and signals in the engine's terms. Its own error lines go to the engine log
// (as warnings, prefixed "ffmpeg:") instead of stderr, and its chatter below errors is
// dropped.
// internal: engine/video
#include <string>

namespace engine::video {
// Installs the log forwarding. Idempotent; the first open calls it.
void InstallFfmpegLog();
// Drops FFmpeg's lines from the calling thread from now on: once a player's worker gives up
// a read, FFmpeg's complaints about the packet it cut short are not news.
void QuietFfmpegLogOnThisThread();
// FFmpeg's text for an error code.
std::string AvError(int code);
// An interrupt callback (AVIOInterruptCB) over a const std::atomic<bool>: gives up a slow
// open or read once it is set, and quiets the thread's FFmpeg log from then on.
int InterruptWhenSet(void* cancel);
}  // namespace engine::video
