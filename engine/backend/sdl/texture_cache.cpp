#include "engine/backend/sdl/texture_cache.h"

#include "engine/core/log.h"

namespace engine::sdl {

TextureCache::~TextureCache() {
    for (auto& [key, e] : entries_)
        if (e.copy)
            SDL_DestroyTexture(e.copy);
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<Texture>& texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0)
        return nullptr;
    Entry& e = entries_[texture.get()];
    // A new texture at the address of one that has gone starts afresh.
    if (e.copy && e.source.lock() != texture) {
        SDL_DestroyTexture(e.copy);
        e = Entry{};
    }
    e.lastUsed = frame_;
    if (e.copy && e.version == texture->version())
        return e.copy;
    if (!e.copy || e.width != texture->width() || e.height != texture->height()) {
        if (e.copy)
            SDL_DestroyTexture(e.copy);
        e.copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                   texture->width(), texture->height());
        if (!e.copy) {
            Log::Warning("cannot make a {}x{} texture: {}", texture->width(), texture->height(),
                         SDL_GetError());
            entries_.erase(texture.get());
            return nullptr;
        }
        SDL_SetTextureBlendMode(e.copy, SDL_BLENDMODE_BLEND);
        e.width = texture->width();
        e.height = texture->height();
    }
    e.source = texture;
    SDL_UpdateTexture(e.copy, nullptr, texture->pixels().data(),
                      static_cast<int>(texture->stride()));
    e.version = texture->version();
    ++uploads_;
    return e.copy;
}

void TextureCache::EndFrame(int keepFrames) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        const bool stale = frame_ - it->second.lastUsed > static_cast<std::uint64_t>(keepFrames);
        if (it->second.source.expired() || stale) {
            if (it->second.copy)
                SDL_DestroyTexture(it->second.copy);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

}  // namespace engine::sdl
