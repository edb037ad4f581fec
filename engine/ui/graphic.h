#pragma once
// Something an element shows: an image or a text. A disabled graphic is neither drawn nor
// hit. raycastTarget says whether pointers stop at it (and go to the control it belongs to).
#include "engine/core/object.h"

namespace engine::ui {

class Graphic : public Component {
  public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
};

}  // namespace engine::ui
