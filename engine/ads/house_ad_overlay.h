#pragma once
// The full-screen view of a house advert, over whatever scene runs (kept across scene loads
// while it shows): the clip's picture on black, the seconds until it may be closed, then the
// close control, and a click-through button when the advert has a link. Element names:
// "HouseAdvert" (root canvas), "AdVideo", "AdCountdown", "AdCloseButton", "AdClickThrough".
#include "engine/core/object.h"
#include "engine/gfx/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

#include <functional>
#include <memory>
#include <string>

namespace engine::ads {

class HouseAdOverlay {
  public:
    HouseAdOverlay(std::shared_ptr<Texture> picture, bool clickThrough,
                   std::function<void()> onClose, std::function<void()> onClick);
    ~HouseAdOverlay();
    HouseAdOverlay(const HouseAdOverlay&) = delete;
    HouseAdOverlay& operator=(const HouseAdOverlay&) = delete;

    // Seconds until the close control shows; at 0 or below it shows.
    void SetSecondsToClose(double seconds);
    bool CloseShown() const;

  private:
    std::weak_ptr<Object> root_;
    Ref<ui::Label> countdown_;
    Ref<ui::Button> close_;
};

}  // namespace engine::ads
