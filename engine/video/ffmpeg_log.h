#pragma once
// Sends FFmpeg's own error lines to the engine log (as warnings, prefixed "ffmpeg:") instead
// of stderr, and drops its chatter below errors. Idempotent; the first open calls it.
namespace engine::video {
void InstallFfmpegLog();
}
