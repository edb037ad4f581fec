// Frame pacing rules and the choice of video driver, without a window.
#include "engine/backend/sdl/frame_pacer.h"
#include "engine/backend/sdl/video_driver.h"

#include <gtest/gtest.h>

namespace {

using engine::sdl::FrameInterval;

TEST(SdlFramePacing, IntervalFollowsVsyncThenTargetRate) {
    struct Case {
        int hz, vsync, fps;
        std::int64_t micros;
    };
    for (const Case& c : {
             Case{60, 1, -1, 16666},  // vsync to the display
             Case{60, 2, -1, 33333},  // every other refresh
             Case{144, 1, 30, 6944},  // vsync wins over a target rate
             Case{0, 1, -1, 16666},   // an unknown refresh counts as 60 Hz
             Case{60, 0, 30, 33333},  // the game's target rate
             Case{60, 0, -1, 0},      // neither: as fast as it goes
             Case{60, 0, 0, 0},
         })
        EXPECT_EQ(FrameInterval(c.hz, c.vsync, c.fps), c.micros)
            << c.hz << " Hz, vsync " << c.vsync << ", target " << c.fps;
}

TEST(SdlFramePacing, FixedStepNeverWaitsOrMeasures) {
    engine::sdl::FramePacer p;
    p.SetInterval(10'000'000);  // would wait ten seconds a frame
    p.SetFixedStep(20000);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(p.BeginFrame(), 20000);
}

TEST(SdlVideoDriver, OffscreenOnlyWithoutDisplayOrChoice) {
    EXPECT_EQ(engine::sdl::ChooseVideoDriver(nullptr, nullptr, nullptr), "offscreen");
    EXPECT_EQ(engine::sdl::ChooseVideoDriver("", "", ""), "offscreen");
    EXPECT_EQ(engine::sdl::ChooseVideoDriver("x11", nullptr, nullptr), "");
    EXPECT_EQ(engine::sdl::ChooseVideoDriver(nullptr, ":0", nullptr), "");
    EXPECT_EQ(engine::sdl::ChooseVideoDriver(nullptr, nullptr, "wayland-0"), "");
    EXPECT_TRUE(engine::sdl::IsOffscreenDriver("offscreen"));
    EXPECT_TRUE(engine::sdl::IsOffscreenDriver("dummy"));
    EXPECT_FALSE(engine::sdl::IsOffscreenDriver("x11"));
}

}  // namespace
