#include "engine/gfx/texture.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {
std::size_t ByteSize(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}
}  // namespace

Texture::Texture(int width, int height) {
    Resize(width, height);
}

void Texture::Resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.assign(ByteSize(width_, height_), 0);
    ++version_;
}

bool Texture::SetPixels(int width, int height, std::vector<std::uint8_t> pixels) {
    if (width < 0 || height < 0 || pixels.size() != ByteSize(width, height))
        return false;
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
    ++version_;
    return true;
}

bool Texture::SwapPixels(std::vector<std::uint8_t>& pixels) {
    if (pixels.size() != pixels_.size())
        return false;
    pixels_.swap(pixels);
    ++version_;
    return true;
}

}  // namespace engine
