#pragma once
// Sends FFmpeg's own error lines to the engine log (as warnings, prefixed "ffmpeg:") instead
// of stderr, and drops its chatter below errors. Idempotent; the first open calls it.
namespace engine::video {
void InstallFfmpegLog();
// Drops FFmpeg's lines from the calling thread from now on: once a player's worker gives up
// a read, FFmpeg's complaints about the packet it cut short are not news.
void QuietFfmpegLogOnThisThread();
}  // namespace engine::video
