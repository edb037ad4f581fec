#pragma once
// The backend with no window: frames run as fast as possible on a virtual clock that
// advances a fixed step per frame, so a minute of play takes milliseconds and every run
// ends its waits on the same frames.
#include "engine/core/backend.h"

#include <cstdint>

namespace engine {

class HeadlessBackend : public Backend {
  public:
    explicit HeadlessBackend(std::int64_t stepMicros = kDefaultStep) : step_(stepMicros) {}
    static constexpr std::int64_t kDefaultStep = 16667;  // 60 frames per second

    std::string_view Name() const override { return "headless"; }
    std::int64_t BeginFrame() override { return step_; }
    void SetStep(std::int64_t stepMicros) { step_ = stepMicros; }
    std::int64_t step() const { return step_; }

  private:
    std::int64_t step_;
};

}  // namespace engine
