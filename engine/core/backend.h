#pragma once
// What a backend does for the engine: pace and time the frame, turn window and device
// events into input, and draw. The headless backend does only the first, on a virtual clock.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class CameraSystem;  // engine/video/camera.h

class Backend {
  public:
    virtual ~Backend() = default;
    // The name picked on the command line ("headless", "sdl").
    virtual std::string_view Name() const = 0;
    // Prepares the backend; false (with the reason logged) when it cannot run here.
    virtual bool Open() { return true; }
    virtual void Close() {}
    // Waits as the frame rate asks and returns the real microseconds this frame covers.
    virtual std::int64_t BeginFrame() = 0;
    // Turns pending window and device events into queued input; true when the user asked
    // to close the program (a window's close button).
    virtual bool PollEvents() { return false; }
    // Draws the frame. Nothing by default.
    virtual void Render() {}
    // Hands a web address to the system; by default it is only logged.
    virtual void OpenUrl(std::string_view /*url*/) {}
    // The system clipboard's text. By default the backend keeps its own text (a machine
    // with no clipboard, the headless runs).
    virtual std::string ClipboardText() { return clipboard_; }
    virtual void SetClipboardText(std::string_view text) { clipboard_ = std::string(text); }
    // The cameras this backend offers; null (the default): none.
    virtual CameraSystem* Cameras() { return nullptr; }

  private:
    std::string clipboard_;
};

}  // namespace engine
