/*
 * Runs a real engine around an offscreen SDL window for each test, steps it by hand and reads back
 * what it drew. The constructor points the engine's paths at a temporary folder and resets shared
 * engine state before it builds the backend, the engine and the systems, and opens the window
 * last. Tests then queue SDL events, run frames, and check captured pixels with At and Near.
 * Callers count y from the bottom while SDL and the captured rows count from the top, so At and
 * PushMouse both flip it.
 */
#include "sdl_fixture.h"

#include "engine/core/device.h"
#include "engine/core/paths.h"
#include "engine/prefs/prefs.h"
#include "engine/systems/default_systems.h"
#include "engine/ui/systems.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace sdltest {
namespace fs = std::filesystem;

std::string Fixture(const std::string& name) {
    return std::string(ZARVO_GENERATED_FIXTURES_DIR) + "/" + name;
}

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    // The process id keeps test programs running side by side apart, and the counter does the same
    // for objects within one program.
    path_ = fs::temp_directory_path() /
            ("zarvo-sdl-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // An earlier process may have had the same id and left its folder behind, so the folder is
    // emptied first.
    fs::remove_all(path_);
    fs::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // With an error code the removal reports failure instead of throwing; an exception leaving a
    // destructor would end the test program.
    fs::remove_all(path_, ec);
}

SdlTest::SdlTest(WindowOptions options) {
    // The CTest environment sets these; a direct run of the program gets the same.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Paths::SetDataDir(data_.path() / "data");
    engine::Paths::SetCacheDir(data_.path() / "cache");
    engine::Prefs::Close();
    engine::Device::Reset();
    engine::RenderSettings::Reset();
    engine::Screen::Set(options.width, options.height, 96);

    engine::SdlBackendOptions o;
    o.title = "test";
    o.width = options.width;
    o.height = options.height;
    o.fixedStepMicros = kStep;
    o.audio = options.audio;
    o.urlOpener = options.urlOpener;
    auto backend = std::make_unique<engine::SdlBackend>(o);
    // The plain pointer is taken before the move hands ownership to the engine, so backend_ is
    // valid only while engine_ lives.
    backend_ = backend.get();
    engine_ = std::make_unique<engine::Engine>(std::move(backend));
    engine::InstallDefaultSystems(*engine_);
    engine::ui::InstallSystems(*engine_);
    opened_ = backend_->Open();
    EXPECT_TRUE(opened_) << "the offscreen window did not open";
}

SdlTest::~SdlTest() {
    // The engine goes first, while its paths still point into data_; the folder itself is removed
    // after this body, when the members are destroyed.
    engine_.reset();
    engine::Prefs::Close();
    engine::Paths::SetDataDir({});
    engine::Paths::SetCacheDir({});
}

void SdlTest::Frames(int n) {
    for (int i = 0; i < n; ++i)
        engine_->Step();
}

std::shared_ptr<engine::Texture> SdlTest::Capture() {
    // The request must come before the step, because it applies to the next frame drawn.
    backend_->CaptureNextFrame();
    engine_->Step();
    auto shot = backend_->LastCapture();
    EXPECT_TRUE(shot);
    // A missing capture fails the test, yet callers still get a 1x1 texture they can dereference.
    return shot ? shot : engine::Texture::Create(1, 1);
}

engine::Object* SdlTest::Canvas() {
    return engine::ui::CreateCanvas("Canvas")->object();
}

void SdlTest::Place(engine::Object* element, float x, float y, float w, float h) {
    engine::ui::RectOf(element)->Place({0, 0}, {w, h}, {x, y});
}

engine::ui::Image* SdlTest::PlaceImage(const std::string& name, engine::Object* parent, float x,
                                       float y, float w, float h, engine::Color color) {
    auto* img = engine::ui::CreateImage(name, parent, color);
    Place(img->object(), x, y, w, h);
    return img;
}

Rgba At(const engine::Texture& shot, int x, int y) {
    // In a window 240 high, y 0 reads row 239 and y 239 reads row 0; y 240 gives row -1 and is
    // rejected below.
    const int row = shot.height() - 1 - y;
    if (x < 0 || row < 0 || x >= shot.width() || row >= shot.height())
        return {-1, -1, -1, -1};
    const auto* p = shot.Pixel(x, row);
    return {p[0], p[1], p[2], p[3]};
}

void SdlTest::PushMouse(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    const int sx = static_cast<int>(x), sy = backend_->height() - 1 - static_cast<int>(y);
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = sx;
        e.motion.y = sy;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = sx;
        e.button.y = sy;
    }
    SDL_PushEvent(&e);
}

void SdlTest::PushKey(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    SDL_PushEvent(&e);
}

testing::AssertionResult Near(const Rgba& got, const Rgba& want, int tolerance) {
    for (int i = 0; i < 4; ++i)
        if (std::abs(got[i] - want[i]) > tolerance)
            return testing::AssertionFailure()
                   << "got (" << got[0] << ", " << got[1] << ", " << got[2] << ", " << got[3]
                   << "), want (" << want[0] << ", " << want[1] << ", " << want[2] << ", "
                   << want[3] << ") within " << tolerance;
    return testing::AssertionSuccess();
}

}  // namespace sdltest
