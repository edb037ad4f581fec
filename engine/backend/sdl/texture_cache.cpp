/*
 * Keeps renderer textures in step with engine textures, in a map keyed by the engine texture's
 * address. Get finds or makes an entry, stamps it with the current frame and uploads pixels when
 * the stored version differs; EndFrame compares those stamps with the frame counter, drops stale
 * entries and then advances it. As an address can be reused, an entry also holds a weak_ptr that
 * tells which texture it belongs to. RGBA pixels are written into the locked texture, I420 planes
 * go through UploadYuv.
 */
#include "engine/backend/sdl/texture_cache.h"

#include "engine/core/log.h"

#include <cstring>

namespace engine::sdl {
namespace {

// Copies the pixels into the locked texture and tells whether every alpha byte is 255, in
// one pass over memory that is usually fresh from another core (a decoded video frame).
bool CopyAndCheckOpaque(const Texture& from, std::uint8_t* to, int pitch) {
    constexpr std::uint64_t kAlpha = 0xff000000ff000000ULL;  // little endian: bytes 3 and 7
    const std::size_t row = from.stride();
    const std::size_t words = row / 8;
    std::uint64_t all = kAlpha;
    for (int y = 0; y < from.height(); ++y) {
        const std::uint8_t* src = from.pixels().data() + static_cast<std::size_t>(y) * row;
        // SDL's pitch may be wider than a row of pixels, so source and target rows are stepped
        // separately.
        std::uint8_t* dst = to + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch);
        for (std::size_t i = 0; i < words; ++i) {
            std::uint64_t w;
            std::memcpy(&w, src + i * 8, 8);
            std::memcpy(dst + i * 8, &w, 8);
            // ORing with ~kAlpha sets the colour bits, so the AND can clear only alpha bits: one
            // pixel with alpha 0x80 leaves 0x80 in its byte of `all`, and the final comparison
            // fails.
            all &= w | ~kAlpha;
        }
        if (row % 8 != 0) {  // an odd width leaves one pixel
            std::memcpy(dst + words * 8, src + words * 8, 4);
            if (src[words * 8 + 3] != 255)
                all = 0;
        }
    }
    return (all & kAlpha) == kAlpha;
}

SDL_YUV_CONVERSION_MODE ModeOf(const Texture::YuvColour& colour) {
    if (colour.fullRange)
        return SDL_YUV_CONVERSION_JPEG;
    return colour.bt709 ? SDL_YUV_CONVERSION_BT709 : SDL_YUV_CONVERSION_BT601;
}

}  // namespace

bool TextureCache::UploadYuv(SDL_Texture* copy, const Texture& texture) {
    // The three planes lie back to back, with chroma halves rounded up: at 5x3, cw is 3 and ch is
    // 2, so u starts at byte 15 and v at byte 21.
    const int w = texture.width(), h = texture.height(), cw = (w + 1) / 2, ch = (h + 1) / 2;
    const std::uint8_t* y = texture.pixels().data();
    const std::uint8_t* u = y + static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    const std::uint8_t* v = u + static_cast<std::size_t>(cw) * static_cast<std::size_t>(ch);
    // Renderers that convert on upload (the software one) read the mode now.
    SDL_SetYUVConversionMode(ModeOf(texture.yuvColour()));
    return SDL_UpdateYUVTexture(copy, nullptr, y, w, u, cw, v, cw) == 0;
}

// SDL_DestroyRenderer frees its textures too, so the cache must go before the renderer does.
TextureCache::~TextureCache() {
    for (auto& [key, e] : entries_)
        if (e.copy)
            SDL_DestroyTexture(e.copy);
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<Texture>& texture, bool* opaque) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0)
        return nullptr;
    Entry& e = entries_[texture.get()];
    // A new texture at the address of one that has gone starts afresh.
    if (e.copy && e.source.lock() != texture) {
        SDL_DestroyTexture(e.copy);
        e = Entry{};
    }
    e.lastUsed = frame_;
    // A new entry has no copy, so its first call uploads even if the texture's version is 0 as
    // well.
    if (e.copy && e.version == texture->version()) {
        if (opaque)
            *opaque = e.opaque;
        return e.copy;
    }
    const bool yuv = texture->format() == Texture::Format::I420;
    // The colour counts only for YUV; a plain new frame of the same shape reuses the texture.
    if (!e.copy || e.width != texture->width() || e.height != texture->height() ||
        e.format != texture->format() || (yuv && !(e.colour == texture->yuvColour()))) {
        if (e.copy)
            SDL_DestroyTexture(e.copy);
        // Renderers that convert in a shader choose it when the texture is made.
        if (yuv)
            SDL_SetYUVConversionMode(ModeOf(texture->yuvColour()));
        e.copy =
            SDL_CreateTexture(renderer_, yuv ? SDL_PIXELFORMAT_IYUV : SDL_PIXELFORMAT_RGBA32,
                              SDL_TEXTUREACCESS_STREAMING, texture->width(), texture->height());
        if (!e.copy) {
            Log::Warning("cannot make a {}x{} texture: {}", texture->width(), texture->height(),
                         SDL_GetError());
            // Erasing the entry lets the next call try again from nothing; `e` dangles from here
            // on.
            entries_.erase(texture.get());
            return nullptr;
        }
        e.width = texture->width();
        e.height = texture->height();
        e.format = texture->format();
        e.colour = texture->yuvColour();
    }
    e.source = texture;
    void* locked = nullptr;
    int pitch = 0;
    if (yuv) {
        if (!UploadYuv(e.copy, *texture))
            Log::Warning("cannot upload a YUV frame: {}", SDL_GetError());
        e.opaque = true;
    } else if (SDL_LockTexture(e.copy, nullptr, &locked, &pitch) == 0) {
        e.opaque = CopyAndCheckOpaque(*texture, static_cast<std::uint8_t*>(locked), pitch);
        SDL_UnlockTexture(e.copy);
    } else {
        // Without a lock the alpha bytes go unchecked, so the picture is reported as not opaque
        // and gets blended.
        SDL_UpdateTexture(e.copy, nullptr, texture->pixels().data(),
                          static_cast<int>(texture->stride()));
        e.opaque = false;
    }
    e.version = texture->version();
    if (opaque)
        *opaque = e.opaque;
    ++uploads_;
    return e.copy;
}

void TextureCache::EndFrame(int keepFrames) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With keepFrames 120, a copy last used in frame 0 survives until the call where frame_ is
        // 121.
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
