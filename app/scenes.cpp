#include "app/scenes.h"

namespace zarvo {

void RegisterScenes() {
    // Each subsystem adds its scene builders here as it lands.
}

std::string FirstScene() {
    return "Bootup";
}

}  // namespace zarvo
