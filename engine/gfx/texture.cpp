/*
 * Owns a picture's bytes as RGBA or I420 planes. Each successful change replaces format, size and
 * bytes together and raises the version; a rejected buffer leaves the texture as it was.
 */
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
    format_ = Format::Rgba;
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.assign(ByteSize(width_, height_), 0);
    ++version_;
}

bool Texture::SetPixels(int width, int height, std::vector<std::uint8_t> pixels) {
    // Negative sizes are refused before ByteSize casts them to huge unsigned values.
    if (width < 0 || height < 0 || pixels.size() != ByteSize(width, height))
        return false;
    format_ = Format::Rgba;
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
    ++version_;
    return true;
}

std::size_t Texture::YuvSize(int width, int height) {
    if (width <= 0 || height <= 0)
        return 0;
    const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    // Full-size luma plus two chroma planes at half size, rounded up: 5 x 3 takes 15 + 2 x (3 x 2)
    // = 27 bytes.
    return w * h + 2 * ((w + 1) / 2) * ((h + 1) / 2);
}

bool Texture::SwapYuv(int width, int height, std::vector<std::uint8_t>& planes, YuvColour colour) {
    if (planes.empty() || planes.size() != YuvSize(width, height))
        return false;
    // With format and size unchanged the caller gets the previous frame's buffer back to refill;
    // otherwise it gets an empty vector, as the old bytes wouldn't fit.
    if (format_ == Format::I420 && width == width_ && height == height_) {
        pixels_.swap(planes);
    } else {
        pixels_ = std::move(planes);
        planes.clear();
    }
    format_ = Format::I420;
    width_ = width;
    height_ = height;
    yuvColour_ = colour;
    ++version_;
    return true;
}

bool Texture::SwapPixels(std::vector<std::uint8_t>& pixels) {
    // The size stays as it is, so a buffer of another length is refused.
    if (format_ != Format::Rgba || pixels.size() != pixels_.size())
        return false;
    pixels_.swap(pixels);
    ++version_;
    return true;
}

}  // namespace engine
