#pragma once
// Sprites by name: the pictures under the content folder's "sprites/" (a name with its
// extension, or without one: ".png", then ".jpg"). The window and the headless painter both
// draw a sprite from here; each keeps its own cache.
#include "engine/gfx/texture.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// The sprite's picture; null (with a warning logged) when there is none or it cannot be read.
std::shared_ptr<Texture> LoadSprite(const std::filesystem::path& contentDir,
                                    const std::string& name);

}  // namespace engine
