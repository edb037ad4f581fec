#pragma once
// A CPU-side RGBA8 image: decoded pictures and video frames. A window backend keeps its own
// GPU copy and uploads again when version() has moved on, so every change goes through a
// method here that bumps it. Shared as std::shared_ptr<Texture>; main thread only.
//
// A video frame for a window may instead be held as the decoder gave it, in planar YUV 4:2:0
// (format() I420): the window's renderer converts it while drawing, so no RGBA conversion
// runs on the CPU. Such a texture has no RGBA pixels to read.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Texture {
  public:
    enum class Format { Rgba, I420 };
    // How an I420 picture's YUV values turn into colours.
    struct YuvColour {
        bool bt709 = false;      // else BT.601
        bool fullRange = false;  // else 16..235 (luma)
        bool operator==(const YuvColour&) const = default;
    };

    Texture() = default;
    // Transparent black.
    Texture(int width, int height);
    static std::shared_ptr<Texture> Create(int width, int height) {
        return std::make_shared<Texture>(width, height);
    }

    int width() const { return width_; }
    int height() const { return height_; }
    Format format() const { return format_; }
    const YuvColour& yuvColour() const { return yuvColour_; }
    // Rgba: row-major, top row first, 4 bytes (R, G, B, A) a pixel, rows packed (stride =
    // width * 4). I420: the Y plane (width x height), then U and V (each half the width and
    // height, rounded up), rows packed.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::size_t stride() const { return static_cast<std::size_t>(width_) * 4; }
    // The first byte (R) of a pixel; no bounds check.
    const std::uint8_t* Pixel(int x, int y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * stride() + std::size_t(x) * 4;
    }
    // Moves on with every change, never back.
    std::uint64_t version() const { return version_; }

    // New size, contents transparent black. Negative sizes count as 0.
    void Resize(int width, int height);
    // Takes a whole image; false (and nothing changes) when the size does not match.
    bool SetPixels(int width, int height, std::vector<std::uint8_t> pixels);
    // Exchanges the pixel buffer with one of the same size, so a video frame is shown without
    // a copy; the previous pixels come back in `pixels`. False when the size does not match.
    bool SwapPixels(std::vector<std::uint8_t>& pixels);
    // Takes an I420 picture, exchanging buffers as SwapPixels does when the texture holds one
    // of the same size already; false (nothing changes) when `planes` has the wrong size.
    bool SwapYuv(int width, int height, std::vector<std::uint8_t>& planes, YuvColour colour);
    static std::size_t YuvSize(int width, int height);

    // For editing in place; the version moves on now, so call it right before the edit.
    std::vector<std::uint8_t>& MutablePixels() {
        ++version_;
        return pixels_;
    }

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 0;
    Format format_ = Format::Rgba;
    YuvColour yuvColour_;
};

}  // namespace engine
