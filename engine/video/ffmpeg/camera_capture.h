#pragma once
// A camera through FFmpeg's device input: opens the device, decodes one picture at a time
// into RGBA and hands each to the sink, on the calling thread, until `cancel` is set or the
// device fails (the sink then gets why).
// internal: engine/video
#include <atomic>

#include "engine/video/video_module.h"

namespace engine::video {

void CaptureCamera(const CameraDevice& device, const std::atomic<bool>& cancel, CameraSink& sink);

}  // namespace engine::video
