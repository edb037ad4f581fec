// Opening the window: the offscreen driver when there is no display, a clear failure when
// no window can be made, and the fixed step for tests.
#include "engine/core/device.h"
#include "engine/core/time.h"
#include "sdl_fixture.h"

#include <cstdlib>
#include <optional>

namespace {

// Sets or unsets environment variables for one test and puts them back.
class Env {
  public:
    ~Env() {
        for (auto& [name, value] : saved_)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }
    void Set(const std::string& name, const char* value) {
        const char* old = std::getenv(name.c_str());
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        value ? setenv(name.c_str(), value, 1) : unsetenv(name.c_str());
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(SdlOpen, WithoutDisplayTheWindowIsOffscreen) {
    Env env;
    env.Set("SDL_VIDEODRIVER", nullptr);
    env.Set("DISPLAY", nullptr);
    env.Set("WAYLAND_DISPLAY", nullptr);
    env.Set("SDL_RENDER_DRIVER", nullptr);
    engine::SdlBackendOptions o;
    o.width = 40;
    o.height = 30;
    o.audio = false;
    engine::SdlBackend backend(o);
    ASSERT_TRUE(backend.Open());
    EXPECT_EQ(backend.VideoDriver(), "offscreen");
    EXPECT_EQ(backend.width(), 40);
    EXPECT_EQ(backend.height(), 30);
    EXPECT_EQ(engine::Device::info().graphicsDeviceName, "software");
    backend.Close();
    EXPECT_FALSE(backend.isOpen());
}

TEST(SdlOpen, NoWindowPossibleIsAFailureNotACrash) {
    Env env;
    env.Set("SDL_VIDEODRIVER", "no-such-driver");
    engine::SdlBackend backend;
    EXPECT_FALSE(backend.Open());
    EXPECT_FALSE(backend.isOpen());
    // Closed, it still answers.
    backend.Render();
    EXPECT_FALSE(backend.PollEvents());
}

using SdlFixedStep = sdltest::SdlTest;

TEST_F(SdlFixedStep, EveryFrameIsTheFixedStep) {
    Frames(3);
    EXPECT_EQ(engine::Time::realMicros(), 3 * kStep);
    EXPECT_DOUBLE_EQ(engine::Time::deltaTime(), kStep / 1e6);
}

}  // namespace
