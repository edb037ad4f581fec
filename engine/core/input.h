#pragma once
// Pointer, key and text input of the current frame. Backends and tests queue events; the
// engine applies them at the start of the next frame, so what a frame sees is stable while
// it runs. Positions are screen pixels with the origin at the bottom left, y upwards.
// Pointer id kMouse is the mouse (left button); ids from 0 are fingers.
#include "engine/core/event.h"
#include "engine/core/math.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

enum class Key {
    Escape,  // also the back key of a phone
    Tab,
    Return,
    KeypadEnter,
    Backspace,
    Delete,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    Space,
    LeftShift,
    RightShift,
    Count
};

struct InputEvent {
    enum class Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        PointerCancel,
        KeyDown,
        KeyUp,
        Scroll,
        Text
    };
    Kind kind = Kind::PointerDown;
    int pointer = -1;
    Vec2 position;
    Key key = Key::Escape;
    float amount = 0;
    std::string text;
};

class Input {
  public:
    static constexpr int kMouse = -1;

    // Fingers down this frame (the mouse is not a touch).
    static int touchCount();
    static Touch GetTouch(int index);

    static Vec2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    // "Mouse ScrollWheel" (wheel steps this frame), "Horizontal" and "Vertical" (arrow keys).
    static float GetAxis(std::string_view name);
    // Text typed this frame (UTF-8).
    static const std::string& inputString();

    // Queueing, for backends and tests.
    static void Queue(InputEvent e);
    static void PointerDown(int pointer, Vec2 pos);
    static void PointerMove(int pointer, Vec2 pos);
    static void PointerUp(int pointer, Vec2 pos);
    static void KeyDown(Key key);
    static void KeyUp(Key key);
    static void PressKey(Key key);  // down now, up one frame later
    static void TypeText(std::string text);
    static void Scroll(float steps);

    // Every pointer event of the frame, as it is applied; the interface tree listens here
    // first and claims the pointers it handles (see PointerOverUI).
    static Event<const InputEvent&>& pointerEvents();
    static void SetPointerOverUI(int pointer, bool over);
    static bool PointerOverUI(int pointer);

    // Called by the engine at the start of every frame.
    static void BeginFrame();
    static void Reset();
};

}  // namespace engine
