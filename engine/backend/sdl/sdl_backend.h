#pragma once
// The window backend: a resizable SDL2 window with SDL's renderer, frames paced to the
// display (vsync) or to the game's target frame rate and timed with the real clock, input
// from SDL's events, the interface's draw list drawn every frame, sound through SDL2_mixer
// and web addresses handed to the desktop. Where there is no display (no DISPLAY or
// WAYLAND_DISPLAY and no SDL_VIDEODRIVER chosen) it runs on SDL's offscreen driver with the
// software renderer, so screenshots work in CI. If no window can be made at all, Open fails
// with the reason logged; the program then exits (it does not fall back to headless, so a
// missing display is never mistaken for a working window).
#include "engine/core/backend.h"
#include "engine/core/math.h"
#include "engine/gfx/texture.h"
#include "engine/video/camera.h"

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct SdlBackendOptions {
    std::string title = "engine";
    // The window's size; 0 takes the screen's (a device profile's), made to fit the display.
    int width = 0, height = 0;
    bool fullscreen = false;
    // Above 0: every frame reports this many microseconds and nothing waits, so tests and
    // screenshots see the same frames in every run.
    std::int64_t fixedStepMicros = 0;
    // Sound through SDL2_mixer; off (or with no audio device) the sources keep the recorder.
    bool audio = true;
    // The program that opens web addresses.
    std::string urlOpener = "xdg-open";
    Color clearColor{0, 0, 0, 1};
};

class SdlBackend : public Backend {
  public:
    explicit SdlBackend(SdlBackendOptions options = {});
    ~SdlBackend() override;

    std::string_view Name() const override { return "sdl"; }
    bool Open() override;
    void Close() override;
    std::int64_t BeginFrame() override;
    bool PollEvents() override;
    void Render() override;
    void OpenUrl(std::string_view url) override;
    // SDL's clipboard while the window is open; the backend's own text before.
    std::string ClipboardText() override;
    void SetClipboardText(std::string_view text) override;
    // The machine's V4L2 cameras.
    CameraSystem* Cameras() override { return &cameras_; }

    // Copies the next frame drawn (before it is shown) for LastCapture.
    void CaptureNextFrame() { captureNext_ = true; }
    // The last frame copied, RGBA at the window's size; null before any.
    std::shared_ptr<Texture> LastCapture() const { return capture_; }

    bool isOpen() const;
    // The window, for the few callers that need SDL itself (tests resizing it); null when closed.
    SDL_Window* window() const;
    // The SDL video driver in use ("x11", "wayland", "offscreen", ...); empty when closed.
    std::string VideoDriver() const;
    // The renderer's size in pixels (the screen); 0 x 0 when closed.
    int width() const;
    int height() const;
    // How long the last Render took to draw and present, microseconds.
    std::int64_t lastRenderMicros() const { return renderMicros_; }

    // Whether SDL lets the screen saver run now (follows Screen::sleepTimeout each frame).
    bool ScreenSaverEnabled() const;

  private:
    void ApplySleepTimeout();
    struct Impl;
    SdlBackendOptions options_;
    std::unique_ptr<Impl> impl_;
    V4l2Cameras cameras_;
    bool captureNext_ = false;
    std::shared_ptr<Texture> capture_;
    std::int64_t renderMicros_ = 0;
    // The sleep time-out last handed to SDL; none yet.
    int appliedSleepTimeout_ = -3;
};

}  // namespace engine
