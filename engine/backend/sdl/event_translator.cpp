/*
 * Turns one SDL event at a time into calls on Input, Orientation and Application. Handle does the
 * dispatch: KeyOf and OrientationOf map SDL's codes, two small lambdas map positions, and Finger
 * gives each touching finger a small pointer number. Positions depend on the stored window size,
 * so SetSize has to run before the first pointer event; later size changes are picked up in Handle
 * itself. The finger map lives from finger down to finger up, so events have to be handed over in
 * the order SDL gives them.
 */
#include "engine/backend/sdl/event_translator.h"

#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/core/orientation.h"

#include <optional>
#include <set>

namespace engine::sdl {
namespace {

// Looks at the scancode, the key's place on the keyboard, so the layout does not matter. A key
// outside this list gives nullopt and Handle drops it; the characters it types still arrive
// through SDL_TEXTINPUT.
std::optional<Key> KeyOf(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return Key::Escape;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_RETURN:
            return Key::Return;
        case SDL_SCANCODE_KP_ENTER:
            return Key::KeypadEnter;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_DELETE:
            return Key::Delete;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_HOME:
            return Key::Home;
        case SDL_SCANCODE_END:
            return Key::End;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        default:
            return std::nullopt;
    }
}

// Keys whose auto-repeat counts as new presses (editing and moving in a text).
bool Repeats(Key k) {
    // A held Space, Return, Tab, Escape or Shift therefore stays one press until it is let go.
    return k == Key::Backspace || k == Key::Delete || k == Key::Left || k == Key::Right ||
           k == Key::Up || k == Key::Down;
}

// An unknown orientation gives nullopt, and Handle then leaves the current one as it is.
std::optional<ScreenOrientation> OrientationOf(int sdl) {
    switch (sdl) {
        case SDL_ORIENTATION_LANDSCAPE:
            return ScreenOrientation::LandscapeLeft;
        case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
            return ScreenOrientation::LandscapeRight;
        case SDL_ORIENTATION_PORTRAIT:
            return ScreenOrientation::Portrait;
        case SDL_ORIENTATION_PORTRAIT_FLIPPED:
            return ScreenOrientation::PortraitUpsideDown;
        default:
            return std::nullopt;
    }
}

}  // namespace

// Looks up the pointer number of an SDL finger. With add false an unknown finger gives -1, so a
// move or lift without a down before it can be ignored; with add true it gets a number, and a
// finger already known keeps the one it has.
int EventTranslator::Finger(SDL_FingerID id, bool add) {
    if (auto it = fingers_.find(id); it != fingers_.end())
        return it->second;
    if (!add)
        return -1;
    // The lowest gap is taken: with 0 and 1 down, lifting 0 and touching again gives 0 once more,
    // while the other finger stays 1.
    std::set<int> used;
    for (auto& [sdl, ours] : fingers_)
        used.insert(ours);
    int n = 0;
    while (used.count(n))
        ++n;
    fingers_[id] = n;
    return n;
}

bool EventTranslator::Handle(const SDL_Event& e) {
    // Pixel centres: a press on the top row is half a pixel below the top edge.
    auto mouse = [&](int x, int y) {
        // In a window 600 high, y = 0 becomes 599.5 and y = 599 becomes 0.5, so the result stays
        // strictly inside the window.
        return Vec2{static_cast<float>(x) + 0.5f, FlipY(static_cast<float>(y) + 0.5f)};
    };
    // Fingers come as fractions of the window: (0.25, 0.25) in 800 x 600 becomes (200, 450).
    auto finger = [&](const SDL_TouchFingerEvent& f) {
        return Vec2{f.x * static_cast<float>(width_), FlipY(f.y * static_cast<float>(height_))};
    };
    switch (e.type) {
        case SDL_QUIT:
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as mouse events; the finger events carry them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                break;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                Input::PointerDown(Input::kMouse, mouse(e.button.x, e.button.y));
            else
                Input::PointerUp(Input::kMouse, mouse(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            // Motion made up from a touch is skipped here too, or one finger would move both its
            // own pointer and the mouse.
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                Input::PointerMove(Input::kMouse, mouse(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEWHEEL:
            // A flipped wheel reports the opposite sign, which is undone here; preciseY keeps the
            // fractions of a step that smooth wheels and touchpads send.
            if (e.wheel.which != SDL_TOUCH_MOUSEID)
                Input::Scroll(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY
                                                                          : e.wheel.preciseY);
            break;
        case SDL_FINGERDOWN:
            Input::PointerDown(Finger(e.tfinger.fingerId, true), finger(e.tfinger));
            break;
        case SDL_FINGERMOTION: {
            const int id = Finger(e.tfinger.fingerId, false);
            if (id >= 0)
                Input::PointerMove(id, finger(e.tfinger));
            break;
        }
        case SDL_FINGERUP: {
            // The number is looked up before the entry goes. Erasing it after PointerUp frees the
            // number for the next finger and keeps fingersDown right.
            const int id = Finger(e.tfinger.fingerId, false);
            if (id >= 0) {
                Input::PointerUp(id, finger(e.tfinger));
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            auto key = KeyOf(e.key.keysym.scancode);
            // The back key can also be known by its key code alone, so that is tried when the
            // scancode gave nothing.
            if (!key && e.key.keysym.sym == SDLK_AC_BACK)
                key = Key::Escape;
            if (!key)
                break;
            if (e.type == SDL_KEYUP) {
                Input::KeyUp(*key);
            } else if (!e.key.repeat) {
                Input::KeyDown(*key);
            } else if (Repeats(*key)) {
                // An auto-repeat is passed on as a release and a new press, as the key is already
                // down; repeats of other keys fall through and do nothing.
                Input::KeyUp(*key);
                Input::KeyDown(*key);
            }
            break;
        }
        case SDL_TEXTINPUT:
            Input::TypeText(e.text.text);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                // SDL sends this for changes by the user and by the program alike. Empty and
                // unchanged sizes are dropped, and the new size is stored first so that later
                // positions flip with the new height.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (e.window.data1 > 0 && e.window.data2 > 0 &&
                        (e.window.data1 != width_ || e.window.data2 != height_)) {
                        SetSize(e.window.data1, e.window.data2);
                        Orientation::Resize(width_, height_);
                    }
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    Application::SetFocused(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    Application::SetFocused(false);
                    break;
                default:
                    break;
            }
            break;
        case SDL_DISPLAYEVENT:
            // Only the way the display is turned goes on from here; the new width and height come
            // with the window's own size event.
            if (e.display.event == SDL_DISPLAYEVENT_ORIENTATION)
                if (auto o = OrientationOf(static_cast<int>(e.display.data1)))
                    Orientation::Rotate(*o);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            Application::SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            Application::SetPaused(false);
            break;
        default:
            break;
    }
    // Anything but SDL_QUIT ends here, whether it was used or ignored.
    return false;
}

}  // namespace engine::sdl
