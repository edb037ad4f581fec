#pragma once
// SDL's events as the engine's: the left mouse button as the mouse pointer, fingers as
// pointers 0, 1, ... (the lowest free id, kept until the finger lifts), Escape and the
// phone's back key as Key::Escape, typed text, the wheel as scroll steps, window resizes and
// display rotations through Orientation, focus to the behaviours. SDL counts y down from the
// top and fingers in 0..1 of the window; the engine has pixels with y up, so both turn here.
#include <SDL.h>

#include <map>

namespace engine::sdl {

class EventTranslator {
  public:
    // The window's size in pixels, for turning positions.
    void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    int width() const { return width_; }
    int height() const { return height_; }

    // Queues what the event means; true when it asks the program to close.
    bool Handle(const SDL_Event& e);

    // Fingers down now.
    std::size_t fingersDown() const { return fingers_.size(); }

  private:
    int Finger(SDL_FingerID id, bool add);
    float FlipY(float y) const { return static_cast<float>(height_) - y; }

    int width_ = 0, height_ = 0;
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace engine::sdl
