#pragma once
// The backend with no window: frames run as fast as possible on a virtual clock that
// advances a fixed step per frame, so a minute of play takes milliseconds and every run
// ends its waits on the same frames. Drawing is only remembered: the screen effect a frame
// was drawn through (its pass and parameters), for tests; a screen read asked for is painted
// from the interface's draw list in software. Its cameras are a list a test or a run gives
// (FFmpeg's generated sources stand in for devices); none by default.
#include "engine/core/backend.h"
#include "engine/gfx/image_effect.h"

#include "engine/gfx/texture.h"
#include "engine/video/camera.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class HeadlessBackend : public Backend {
  public:
    explicit HeadlessBackend(std::int64_t stepMicros = kDefaultStep) : step_(stepMicros) {}
    static constexpr std::int64_t kDefaultStep = 16667;  // 60 frames per second

    std::string_view Name() const override { return "headless"; }
    std::int64_t BeginFrame() override { return step_; }
    void SetStep(std::int64_t stepMicros) { step_ = stepMicros; }
    std::int64_t step() const { return step_; }
    void Render() override;
    // The effect the last frame was drawn through; none when it had none.
    const std::optional<ImageEffect>& lastEffect() const { return lastEffect_; }
    CameraSystem* Cameras() override { return &cameras_; }
    std::vector<CameraDevice>& cameraDevices() { return cameras_.devices; }

  private:
    std::int64_t step_;
    std::optional<ImageEffect> lastEffect_;
    ListedCameras cameras_;
    // Sprites painted for screen reads, by name (null: not found).
    std::map<std::string, std::shared_ptr<Texture>> sprites_;
};

}  // namespace engine
