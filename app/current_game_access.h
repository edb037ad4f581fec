#pragma once
// The play scene's view of the current game, over the content loader's CurrentGame.
#include "core/services/current_game_access.h"

#include <memory>

namespace zarvo {

std::shared_ptr<ICurrentGameAccess> MakeCurrentGameAccess();

}  // namespace zarvo
