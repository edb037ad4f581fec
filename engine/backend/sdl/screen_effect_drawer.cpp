/*
 * Draws a frame in two layers around a magnifier effect. Draw splits the commands by sorting
 * order, renders the lower ones into a texture, copies that to the screen, lets DrawRegions redraw
 * parts of it as triangles and finishes with the upper ones. EnsureTarget keeps the texture while
 * the size stays the same, and after a failed creation it refuses for good, so later frames take
 * the plain path.
 */
#include "engine/backend/sdl/screen_effect_drawer.h"

#include "engine/core/log.h"
#include "engine/gfx/magnifier.h"

namespace engine::sdl {

namespace {

// Acts on whichever render target is current, so the target has to be set first.
void Clear(SDL_Renderer* renderer, SDL_Color c) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer);
}

}  // namespace

ScreenEffectDrawer::~ScreenEffectDrawer() {
    if (target_)
        SDL_DestroyTexture(target_);
}

bool ScreenEffectDrawer::EnsureTarget(int width, int height) {
    if (target_ && targetWidth_ == width && targetHeight_ == height)
        return true;
    if (targetFailed_)
        return false;
    // Reached when the size has changed: the old texture goes before the new one is made.
    if (target_)
        SDL_DestroyTexture(target_);
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width,
                                height);
    if (!target_) {
        // Said once: the frame is then drawn without the effect.
        targetFailed_ = true;
        Log::Warning("no target texture for the screen effect: {}", SDL_GetError());
        return false;
    }
    targetWidth_ = width;
    targetHeight_ = height;
    return true;
}

void ScreenEffectDrawer::Draw(DrawListRenderer& drawer,
                              const std::vector<ui::DrawCommand>& commands,
                              const ImageEffect* effect, int width, int height, SDL_Color clear) {
    const bool known = effect && effect->shader() == magnifier::kShader;
    if (!known || width <= 0 || height <= 0 || !EnsureTarget(width, height)) {
        Clear(renderer_, clear);
        drawer.Draw(commands, height);
        return;
    }
    std::vector<ui::DrawCommand> under, over;
    // A command whose order equals the limit goes over the effect: with a limit of 5, order 4 is
    // under and 5 is over. Each list keeps the original drawing order.
    for (const auto& c : commands)
        (c.sortingOrder < effect->coversBelowOrder ? under : over).push_back(c);

    SDL_SetRenderTarget(renderer_, target_);
    Clear(renderer_, clear);
    drawer.Draw(under, height);
    SDL_SetRenderTarget(renderer_, nullptr);

    Clear(renderer_, clear);
    // Without blending the copy replaces the screen's pixels, whatever alpha the texture holds.
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
    DrawRegions(*effect, width, height);
    drawer.Draw(over, height);
}

void ScreenEffectDrawer::DrawRegions(const ImageEffect& effect, int width, int height) {
    const Vec2 screen{static_cast<float>(width), static_cast<float>(height)};
    const auto regions = magnifier::Regions(magnifier::Read(effect), screen);
    const float h = static_cast<float>(height);
    for (const auto& r : regions) {
        vertices_.clear();
        indices_.clear();
        for (std::size_t i = 0; i < r.screen.size(); ++i) {
            SDL_Vertex v{};
            // Regions count y from the bottom and SDL from the top: at height 600, y 100 becomes
            // row 500. The texture coordinates are flipped alike and scaled to 0..1.
            v.position = {r.screen[i].x, h - r.screen[i].y};
            v.color = {255, 255, 255, 255};
            v.tex_coord = {r.source[i].x / screen.x, (h - r.source[i].y) / h};
            vertices_.push_back(v);
        }
        // A fan from the first vertex (the lens's centre, a half's corner).
        for (int i = 1; i + 1 < static_cast<int>(vertices_.size()); ++i) {
            indices_.push_back(0);
            indices_.push_back(i);
            indices_.push_back(i + 1);
        }
        SDL_RenderGeometry(renderer_, target_, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
    }
}

}  // namespace engine::sdl
