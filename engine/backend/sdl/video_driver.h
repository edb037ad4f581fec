#pragma once
// Picking SDL's video and render drivers before SDL_Init. With no display to talk to and
// no driver asked for, the offscreen driver renders into memory; offscreen and dummy
// windows draw with the software renderer, whose pixels are the same on every machine.
#include <string>

namespace engine::sdl {

// The video driver to ask for, "" for SDL's own choice: offscreen when SDL_VIDEODRIVER,
// DISPLAY and WAYLAND_DISPLAY are all unset (pass what getenv gives, null for unset).
std::string ChooseVideoDriver(const char* sdlVideoDriver, const char* display,
                              const char* waylandDisplay);
// True for drivers without a real screen.
bool IsOffscreenDriver(const std::string& driver);

// Sets SDL's hints from the environment as above; call before SDL_Init.
void PrepareVideoHints();
// After SDL_Init, for offscreen drivers: the software renderer unless SDL_RENDER_DRIVER
// says otherwise, drawing straight into the window's memory.
void PrepareRenderHints();

}  // namespace engine::sdl
