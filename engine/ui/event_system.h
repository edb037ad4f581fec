#pragma once
// Pointer routing for the interface: the top-most raycast target under a pointer (draw
// order: canvases by sorting order, later siblings over earlier ones, children over their
// parents) decides which control gets it. A press selects the control pressed (keyboard
// focus); a click is a press and release over the same control, like common interface kits.
// Pointers that hit the interface are marked with Input::SetPointerOverUI, so game code can
// ignore taps meant for buttons.
#include "engine/core/input.h"
#include "engine/core/object.h"

namespace engine::ui {

class Selectable;

class EventSystem {
  public:
    // Pointer ids of synthetic taps (tests, keyboard submits); not reported to engine::Input.
    static constexpr int kSyntheticPointer = 1 << 20;

    // The object of the top-most raycast target under a screen point; null when none.
    static Object* RaycastTop(Vec2 screen);
    static bool IsOverUI(Vec2 screen) { return RaycastTop(screen) != nullptr; }

    // The selected control; null when none (or it has gone).
    static Selectable* selected();
    static void SetSelected(Selectable* selectable);

    // Handles one pointer event; InstallSystems routes engine::Input's pointer events here.
    static void Dispatch(const InputEvent& e);
    // Presses and releases a synthetic pointer at a screen point at once, through the same
    // path as a tap. Returns the object of the control that got the click, null when none did.
    static Object* Tap(Vec2 screen);

    // Pixels a pressed pointer must move before it drags.
    static float dragThreshold();
    static void SetDragThreshold(float pixels);

    // Forgets presses and the selection (a new engine).
    static void Reset();
};

}  // namespace engine::ui
