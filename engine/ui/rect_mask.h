#pragma once
// Clips what lies below the element to its rectangle, for drawing and for pointers (a
// scrolled list does not show, or take taps on, cells outside its viewport).
#include "engine/core/object.h"

namespace engine::ui {

class RectMask : public Component {};

}  // namespace engine::ui
