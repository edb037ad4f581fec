// The house advert drawn by the window backend on SDL's offscreen driver and software
// renderer: the clip's decoded picture fills the screen over the scene, and the close control
// appears at the top right after the skip time.
#include "engine/ads/house_ad_network.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/core/device.h"
#include "engine/core/engine.h"
#include "engine/core/main_thread.h"
#include "engine/core/object.h"
#include "engine/core/paths.h"
#include "engine/core/scene.h"
#include "engine/gfx/image_decode.h"
#include "engine/prefs/prefs.h"
#include "engine/systems/default_systems.h"
#include "engine/testing/harness.h"
#include "engine/ui/builders.h"
#include "engine/ui/systems.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
// Exactly twice the 320x180 clip made below, so the picture has the screen's shape and can reach
// every corner without bars.
constexpr int kWidth = 640, kHeight = 360;

// Takes y counted up from the bottom, while the texture's rows count down from the top. With a
// height of 360, a yUp of 340 reads row 19, near the top edge.
std::array<int, 3> Pixel(const engine::Texture& shot, int x, int yUp) {
    const std::uint8_t* p = shot.Pixel(x, shot.height() - 1 - yUp);
    return {p[0], p[1], p[2]};
}

class HouseAdScreenshot : public ::testing::Test {
  protected:
    HouseAdScreenshot()
        : dir(fs::temp_directory_path() / ("zarvo-ad-shot-" + std::to_string(::getpid()))) {
        // The final 0 keeps a value already set in the environment, so another driver can be
        // chosen from outside. These must be set before Open, when SDL picks its drivers.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        fs::create_directories(dir / "store");
        engine::Paths::SetDataDir(dir / "data");
        engine::Paths::SetCacheDir(dir / "cache");
        engine::Prefs::Close();
        engine::Device::Reset();
        engine::Screen::Set(kWidth, kHeight, 96);
        engine::SdlBackendOptions o;
        o.title = "advert";
        o.width = kWidth;
        o.height = kHeight;
        // Each step advances 50 ms, so the test can count time in frames: 20 of them make a
        // second.
        o.fixedStepMicros = 50000;
        o.audio = false;
        auto backend = std::make_unique<engine::SdlBackend>(o);
        // Taken before the move below, which hands the backend to the engine. The pointer is valid
        // only while the engine lives.
        sdl = backend.get();
        eng = std::make_unique<engine::Engine>(std::move(backend));
        engine::InstallDefaultSystems(*eng);
        engine::ui::InstallSystems(*eng);
        // The result is kept for the test body to assert, because GoogleTest's ASSERT macros
        // cannot be used in a constructor.
        opened = sdl->Open();
        engine::Scenes::ClearRegistrations();
        // A white scene underneath, so the advert's picture can be told from it.
        engine::Scenes::Register("Under", [](engine::Scene&) {
            auto* canvas = engine::ui::CreateCanvas("UnderCanvas");
            auto* white = engine::ui::CreateImage("White", canvas->object());
            engine::ui::RectOf(white->object())->Stretch();
        });
    }
    // The order matters: the unit is released and queued main-thread work is run while the engine
    // still exists, and only then is the engine destroyed. The folder is removed last, with an
    // error code so that a failure cannot throw out of the destructor.
    ~HouseAdScreenshot() override {
        unit.reset();
        engine::MainThread::Drain();
        eng.reset();
        engine::Scenes::ClearRegistrations();
        engine::Prefs::Close();
        engine::Paths::SetDataDir({});
        engine::Paths::SetCacheDir({});
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // The capture has to be requested before the step that draws the frame. Each shot therefore
    // also moves the engine on by one 50 ms frame, which counts towards the skip time.
    std::shared_ptr<engine::Texture> Shot() {
        sdl->CaptureNextFrame();
        eng->Step();
        return sdl->LastCapture();
    }

    fs::path dir;
    engine::SdlBackend* sdl = nullptr;
    std::unique_ptr<engine::Engine> eng;
    std::shared_ptr<engine::ads::AdUnit> unit;
    bool opened = false;
};

TEST_F(HouseAdScreenshot, TheClipFillsTheScreenAndTheCloseControlFollows) {
    ASSERT_TRUE(opened) << "the offscreen window did not open";
    const fs::path clip = dir / "store" / "red.mp4";
    // Needs an ffmpeg with libx264 on the path. Three seconds of plain red outlast the frames this
    // test plays, so the clip cannot end before the last shot.
    const std::string make =
        "ffmpeg -hide_banner -loglevel error -y -f lavfi -i "
        "color=c=red:s=320x180:r=25:d=3 -c:v libx264 -g 25 -pix_fmt yuv420p "
        "-an '" +
        clip.string() + "'";
    ASSERT_EQ(std::system(make.c_str()), 0);
    std::ofstream(dir / "store" / "AdList.json")
        << R"({"SkipSeconds": 1, "Adverts": [{"Clip": "red.mp4", "Kind": "Rewarded"}]})";

    engine::Scenes::Load("Under");
    eng->Step();
    engine::ads::HouseAdOptions options;
    // A plain file path stands here instead of a web address, so this test needs no server; the
    // clip is named relative to the list.
    options.listUrl = (dir / "store" / "AdList.json").string();
    auto network = std::make_shared<engine::ads::HouseAdNetwork>(options);
    unit = network->CreateUnit(engine::ads::AdFormat::Rewarded, "unit");
    bool loaded = false;
    unit->loaded.Add([&] { loaded = true; });
    unit->Load({});
    ASSERT_TRUE(engine::testing::RunUntilWorkDone(
        *eng, [&] { return loaded; }, engine::testing::Harness::kWorkBound));

    // Taken after loading but before Show: white at the centre proves that a loaded advert draws
    // nothing until it is shown.
    auto before = Shot();
    ASSERT_TRUE(before);
    EXPECT_EQ(Pixel(*before, kWidth / 2, kHeight / 2), (std::array<int, 3>{255, 255, 255}));

    unit->Show();
    eng->Step();
    auto shown = Shot();
    const auto centre = Pixel(*shown, kWidth / 2, kHeight / 2);
    // Limits instead of exact values, because converting to yuv420p and compressing shift pure red
    // slightly.
    EXPECT_GT(centre[0], 200) << "the clip's red";
    EXPECT_LT(centre[1], 60);
    EXPECT_LT(centre[2], 60);
    const auto corner = Pixel(*shown, kWidth - 20, kHeight - 20);
    EXPECT_GT(corner[0], 200) << "no close control yet: the clip's red in the corner";

    // Two frames have already run since Show, and the shot below adds one more: 2 + 22 + 1 = 25
    // frames, or 1.25 s. That is past the 1 s skip time and well before the clip's end at 3 s.
    for (int i = 0; i < 22; ++i)  // 1.1 s at 50 ms a frame
        eng->Step();
    auto closable = Shot();
    // Asks only that the corner has changed from the earlier red, so the control's look may be
    // altered without touching this test.
    EXPECT_NE(Pixel(*closable, kWidth - 20, kHeight - 20), corner)
        << "the close control covers the corner";
    // Set this variable to a file path to keep the last picture for viewing; it has no part in the
    // result of the test.
    if (const char* out = std::getenv("ZARVO_AD_SHOT"))
        engine::SavePng(*closable, out);
}

}  // namespace
