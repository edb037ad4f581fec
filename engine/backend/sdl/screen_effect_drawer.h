#pragma once
// Draws a frame through the screen's image effect: the commands under the effect go into a
// target texture of the screen's size (kept from frame to frame), which is copied to the
// screen and then drawn again over the effect's regions as textured triangle fans; the
// commands above the effect follow as they are. An effect this backend does not know, or
// a renderer without target textures, draws the frame unchanged.
#include "engine/backend/sdl/draw_list_renderer.h"
#include "engine/gfx/image_effect.h"
#include "engine/ui/draw_list.h"

#include <SDL.h>

#include <vector>

namespace engine::sdl {

class ScreenEffectDrawer {
  public:
    explicit ScreenEffectDrawer(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~ScreenEffectDrawer();
    ScreenEffectDrawer(const ScreenEffectDrawer&) = delete;
    ScreenEffectDrawer& operator=(const ScreenEffectDrawer&) = delete;

    // Draws the whole list (clearing first) through the effect, or plainly without one.
    void Draw(DrawListRenderer& drawer, const std::vector<ui::DrawCommand>& commands,
              const ImageEffect* effect, int width, int height, SDL_Color clear);

  private:
    bool EnsureTarget(int width, int height);
    void DrawRegions(const ImageEffect& effect, int width, int height);

    SDL_Renderer* renderer_;
    SDL_Texture* target_ = nullptr;
    int targetWidth_ = 0, targetHeight_ = 0;
    bool targetFailed_ = false;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine::sdl
