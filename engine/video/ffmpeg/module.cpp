// The module's entry point: FFmpeg's decoder and camera input behind the interfaces the
// program holds (engine/video/video_module.h).
#include <memory>
#include <string>

#include "engine/video/ffmpeg/camera_capture.h"
#include "engine/video/ffmpeg/frame_decoder.h"
#include "engine/video/video_module.h"

namespace engine::video {

namespace {

// Holds no state of its own, so one const instance can serve every caller; each OpenDecoder call
// gives the caller a new decoder to own.
class FfmpegModule final : public Module {
  public:
    std::unique_ptr<Decoder> OpenDecoder(std::string url, bool decodeFrames,
                                         bool yuvFrames) const override {
        return std::make_unique<FrameDecoder>(std::move(url), decodeFrames, yuvFrames);
    }
    void RunCamera(const CameraDevice& device, const std::atomic<bool>& cancel,
                   CameraSink& sink) const override {
        CaptureCamera(device, cancel, sink);
    }
};

}  // namespace

}  // namespace engine::video

// C linkage keeps the symbol's name unmangled, so it can be looked up by that exact name.
extern "C" __attribute__((visibility("default"))) const engine::video::Module* zarvo_video_module(
    int version) {
    // Built on the first call and kept by the module, so the caller must not delete it.
    static const engine::video::FfmpegModule module;
    return version == engine::video::kModuleVersion ? &module : nullptr;
}
