#pragma once
// Paints a part of the draw list in software: the headless backend's picture of a frame,
// for screen reads (engine/gfx/screen_read.h). Images only, as the window draws them
// (texture or sprite part, tint, kept aspect, clip; a sprite that cannot be found as its
// tint); texts and lines are not painted. The ground is opaque black, as the window clears.
#include "engine/gfx/texture.h"
#include "engine/ui/draw_list.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine::ui {

using SpriteLookup = std::function<std::shared_ptr<Texture>(const std::string& name)>;

// The screen rectangle (pixels, origin bottom left) as an RGBA picture, top row first.
std::shared_ptr<Texture> PaintDrawList(std::span<const DrawCommand> commands, int x, int y,
                                       int width, int height, const SpriteLookup& sprite = {});

}  // namespace engine::ui
