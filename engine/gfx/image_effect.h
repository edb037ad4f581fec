#pragma once
// A full-screen image effect with named parameters, the way a material carries a shader's
// values: the game writes a pass and its parameters each frame, the window backend draws
// the frame through the effect, and the headless backend keeps what the last frame was
// drawn with so tests can read it. One effect at a time covers the screen
// (ScreenEffect::Set); while none is set, or it is disabled, frames are drawn as they are.
#include "engine/core/math.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    friend bool operator==(Vec4 a, Vec4 b) = default;
};

class ImageEffect {
  public:
    explicit ImageEffect(std::string shader) : shader_(std::move(shader)) {}

    // Which effect the backend draws ("Magnifier", ...).
    const std::string& shader() const { return shader_; }
    bool enabled = false;
    int pass = 0;
    // Interface canvases with a sorting order below this go through the effect; the ones
    // at or above it (the lens's ring, buttons) are drawn over the result as they are.
    int coversBelowOrder = 1;

    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    void SetVector(const std::string& name, Vec4 value) { vectors_[name] = value; }
    // 0 (or a zero vector) when never set.
    float GetFloat(const std::string& name) const;
    Vec4 GetVector(const std::string& name) const;
    bool HasFloat(const std::string& name) const { return floats_.count(name) > 0; }
    bool HasVector(const std::string& name) const { return vectors_.count(name) > 0; }

  private:
    std::string shader_;
    std::map<std::string, float> floats_;
    std::map<std::string, Vec4> vectors_;
};

class ScreenEffect {
  public:
    // The effect the screen is drawn through from the next frame on; null for none.
    static void Set(std::shared_ptr<ImageEffect> effect);
    // Clears the screen's effect only when it is this one (an older owner going away
    // leaves a newer one alone).
    static void Clear(const ImageEffect* effect);
    static std::shared_ptr<ImageEffect> Current();
    // A copy of the current effect when one is set and enabled, else none: what a
    // backend draws this frame.
    static std::optional<ImageEffect> Drawn();
};

}  // namespace engine
