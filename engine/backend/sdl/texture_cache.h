#pragma once
// The renderer's copies of engine Textures. A copy is made on first use and uploaded again
// only when the texture's version has moved on (a new video frame), into a streaming
// texture so the upload is one copy into its memory. Each upload notes whether every pixel is
// opaque: the software renderer copies opaque pictures (video frames) several times faster
// without blending. Copies of textures that have gone, or that were not drawn for a while,
// are dropped at the end of a frame. An I420 texture (a video frame as decoded) becomes a YUV
// texture of the renderer, which converts it while drawing.
#include "engine/gfx/texture.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine::sdl {

class TextureCache {
  public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The renderer's copy, current; null for an empty texture or when SDL refuses. `opaque`
    // (when given) says whether no pixel is see-through.
    SDL_Texture* Get(const std::shared_ptr<Texture>& texture, bool* opaque = nullptr);
    // Forgets copies unused for `keepFrames` frames; call once a frame.
    void EndFrame(int keepFrames = 120);

    std::size_t size() const { return entries_.size(); }
    std::uint64_t uploads() const { return uploads_; }

  private:
    struct Entry {
        std::weak_ptr<Texture> source;
        SDL_Texture* copy = nullptr;
        std::uint64_t version = 0;
        int width = 0, height = 0;
        Texture::Format format = Texture::Format::Rgba;
        Texture::YuvColour colour;
        bool opaque = false;
        std::uint64_t lastUsed = 0;
    };

    // Uploads an I420 picture; false when SDL refuses.
    static bool UploadYuv(SDL_Texture* copy, const Texture& texture);

    SDL_Renderer* renderer_;
    std::unordered_map<const Texture*, Entry> entries_;
    std::uint64_t frame_ = 0;
    std::uint64_t uploads_ = 0;
};

}  // namespace engine::sdl
