#pragma once
// A window engine for tests: the SDL backend on the offscreen driver with a fixed step (so
// frames and the caret's blink are the same every run), the default and interface systems
// installed, a temporary data folder. Pixels are read in screen coordinates (y up), as the
// interface places things.
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/core/engine.h"
#include "engine/gfx/texture.h"
#include "engine/ui/builders.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace sdltest {

using Rgba = std::array<int, 4>;

// Where the build put the clips and the built-in content.
std::string Fixture(const std::string& name);

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

struct WindowOptions {
    int width = 320, height = 240;
    bool audio = false;
    std::string urlOpener = "xdg-open";
};

class SdlTest : public ::testing::Test {
  protected:
    static constexpr std::int64_t kStep = 50000;  // 20 frames a second

    explicit SdlTest(WindowOptions options = {});
    ~SdlTest() override;

    engine::Engine& engine() { return *engine_; }
    engine::SdlBackend& backend() { return *backend_; }
    void Frames(int n);
    // Runs one frame and returns what it drew.
    std::shared_ptr<engine::Texture> Capture();
    // A root canvas of the window's size in pixels (no scaler).
    engine::Object* Canvas();
    // An image placed by its bottom-left corner and size in screen pixels.
    engine::ui::Image* PlaceImage(const std::string& name, engine::Object* parent, float x, float y,
                                  float w, float h, engine::Color color);
    static void Place(engine::Object* element, float x, float y, float w, float h);

    // SDL event helpers: positions in screen pixels, y up.
    void PushMouse(Uint32 type, float x, float y);
    static void PushKey(Uint32 type, SDL_Scancode code);

    TempDir data_;
    engine::SdlBackend* backend_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
    bool opened_ = false;
};

// The pixel at screen point (x, y) with y counted up from the bottom row; -1s outside.
Rgba At(const engine::Texture& shot, int x, int y);

// Every channel within `tolerance` of the expected colour.
testing::AssertionResult Near(const Rgba& got, const Rgba& want, int tolerance = 2);

}  // namespace sdltest
