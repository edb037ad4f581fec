#pragma once
// Draws the interface's draw list with an SDL renderer: images (coloured, textured, part of
// a texture by uvRect, kept to their aspect, filled), texts, line strips, clipping by masks,
// and the caret of the focused input field. The list is in screen pixels with y up; the
// renderer's output is the screen, y down, so rectangles flip here. Sliced and tiled images
// are drawn stretched (the list carries no borders). A sprite name without a texture is
// <content>/sprites/<name>.png (or .jpg), decoded once; without either an image is its
// colour.
#include "engine/backend/sdl/text_renderer.h"
#include "engine/backend/sdl/texture_cache.h"
#include "engine/ui/draw_list.h"

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::sdl {

class DrawListRenderer {
  public:
    DrawListRenderer(SDL_Renderer* renderer, std::filesystem::path contentDir);

    // False (with the reason) when the fonts cannot be opened.
    bool Open(std::string* error);
    // Draws the commands in order over what is on the target; screenHeight flips y.
    void Draw(const std::vector<ui::DrawCommand>& commands, int screenHeight);
    // Forgets textures and texts not drawn lately; once a frame, after Draw.
    void EndFrame();

    TextureCache& textures() { return textures_; }
    TextRenderer& text() { return text_; }

  private:
    void Clip(const ui::DrawCommand& c);
    void DrawImage(const ui::DrawCommand& c);
    void DrawText(const ui::DrawCommand& c);
    void DrawLine(const ui::DrawCommand& c);
    void DrawCaret(float x, float top, float height, Color color);
    SDL_FRect Flip(const ui::Rect& r) const;
    std::shared_ptr<Texture> Sprite(const std::string& name);

    SDL_Renderer* renderer_;
    std::filesystem::path contentDir_;
    TextureCache textures_;
    TextRenderer text_;
    std::unordered_map<std::string, std::shared_ptr<Texture>> sprites_;
    int height_ = 0;
    bool clipping_ = false;
    SDL_Rect clip_{};
};

}  // namespace engine::sdl
