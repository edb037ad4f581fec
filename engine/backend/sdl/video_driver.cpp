#include "engine/backend/sdl/video_driver.h"

#include "engine/core/log.h"

#include <SDL.h>

#include <cstdlib>

namespace engine::sdl {
namespace {

bool Set(const char* v) {
    return v && *v;
}

}  // namespace

std::string ChooseVideoDriver(const char* sdlVideoDriver, const char* display,
                              const char* waylandDisplay) {
    if (Set(sdlVideoDriver) || Set(display) || Set(waylandDisplay))
        return {};
    return "offscreen";
}

bool IsOffscreenDriver(const std::string& driver) {
    return driver == "offscreen" || driver == "dummy";
}

void PrepareVideoHints() {
    const auto driver = ChooseVideoDriver(std::getenv("SDL_VIDEODRIVER"), std::getenv("DISPLAY"),
                                          std::getenv("WAYLAND_DISPLAY"));
    if (!driver.empty()) {
        Log::Info("no display: drawing offscreen");
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
    }
    // Interface code checks touches itself; SDL must not turn them into mouse presses too.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

void PrepareRenderHints() {
    const char* current = SDL_GetCurrentVideoDriver();
    if (!current || !IsOffscreenDriver(current))
        return;
    if (!Set(std::getenv("SDL_RENDER_DRIVER")))
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // Otherwise SDL shows the offscreen window's pixels through an OpenGL texture, which
    // loads the system's GL drivers for nothing.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

}  // namespace engine::sdl
