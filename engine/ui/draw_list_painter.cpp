/*
 * Rasterises the image commands onto a black picture, testing each pixel's centre against the
 * command's rectangle and blending the tinted texel over what is there. Later commands cover
 * earlier ones, so the span must be in draw order. Screen coordinates count from the bottom while
 * the picture and textures store the top row first, so both the row and the texture lookup are
 * flipped.
 */
#include "engine/ui/draw_list_painter.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

// The rectangle an image covers, narrowed to the texture part's aspect when asked.
Rect Destination(const DrawCommand& c, float srcW, float srcH) {
    // An untextured command has a source size of 0 and so fills its whole rectangle even when its
    // aspect should be kept.
    if (!c.preserveAspect || srcW <= 0 || srcH <= 0)
        return c.rect;
    return FitAspect(c.rect, srcW / srcH);
}

// Mixes a 0..1 colour over a 0..255 byte: 1.0 at alpha 0.5 over 100 gives 177.5, rounded to 178.
// The clamp catches tints above 1.
std::uint8_t Blend(std::uint8_t under, float over, float alpha) {
    const float v = over * 255.0f * alpha + static_cast<float>(under) * (1 - alpha);
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

}  // namespace

std::shared_ptr<Texture> PaintDrawList(std::span<const DrawCommand> commands, int x, int y,
                                       int width, int height, const SpriteLookup& sprite) {
    auto picture = Texture::Create(width, height);
    auto& out = picture->MutablePixels();
    // Every fourth byte is alpha. The blending below writes only the three colour bytes, so the
    // picture stays opaque.
    for (std::size_t i = 3; i < out.size(); i += 4)
        out[i] = 255;
    for (const DrawCommand& c : commands) {
        if (c.kind != DrawCommand::Kind::Image)
            continue;
        std::shared_ptr<Texture> source = c.texture;
        // The command's own texture takes precedence; the lookup is asked only when there is none.
        if (!source && !c.sprite.empty() && sprite)
            source = sprite(c.sprite);
        const Texture* tex = source.get();
        const bool textured =
            tex && tex->format() == Texture::Format::Rgba && tex->width() > 0 && tex->height() > 0;
        const float tw = textured ? static_cast<float>(tex->width()) : 0;
        const float th = textured ? static_cast<float>(tex->height()) : 0;
        Rect dst = Destination(c, c.uvRect.width * tw, c.uvRect.height * th);
        if (c.clipped)
            dst = dst.Intersect(c.clip);
        if (dst.width <= 0 || dst.height <= 0)
            continue;
        // The unclipped rectangle is kept for the texture coordinates, so that clipping cuts the
        // image off instead of squeezing it into what is left.
        const Rect full = Destination(c, c.uvRect.width * tw, c.uvRect.height * th);
        for (int row = 0; row < height; ++row) {
            // With y 0 and height 100, row 0 samples 99.5 and row 99 samples 0.5. Centres and
            // half-open bounds keep two adjoining rectangles from both painting the pixels on
            // their shared edge.
            const float sy = static_cast<float>(y + height - 1 - row) + 0.5f;
            if (sy < dst.yMin() || sy >= dst.yMax())
                continue;
            for (int col = 0; col < width; ++col) {
                const float sx = static_cast<float>(x + col) + 0.5f;
                if (sx < dst.xMin() || sx >= dst.xMax())
                    continue;
                float r = c.color.r, g = c.color.g, b = c.color.b, a = c.color.a;
                if (textured) {
                    // uvRect counts from the bottom; the texture's rows from the top.
                    const float u = c.uvRect.x + (sx - full.x) / full.width * c.uvRect.width;
                    const float v = c.uvRect.y + (sy - full.y) / full.height * c.uvRect.height;
                    // The clamp keeps u = 1 inside the texture: at width 64 it would give column
                    // 64, and becomes 63.
                    const int px = std::clamp(static_cast<int>(u * tw), 0, tex->width() - 1);
                    const int py = std::clamp(static_cast<int>((1 - v) * th), 0, tex->height() - 1);
                    const std::uint8_t* p = tex->Pixel(px, py);
                    r *= p[0] / 255.0f;
                    g *= p[1] / 255.0f;
                    b *= p[2] / 255.0f;
                    a *= p[3] / 255.0f;
                }
                if (a <= 0)
                    continue;
                // An alpha above 1 would give the colour underneath a negative weight in Blend.
                a = std::min(a, 1.0f);
                std::uint8_t* o = out.data() + static_cast<std::size_t>(row) * picture->stride() +
                                  static_cast<std::size_t>(col) * 4;
                o[0] = Blend(o[0], r, a);
                o[1] = Blend(o[1], g, a);
                o[2] = Blend(o[2], b, a);
            }
        }
    }
    return picture;
}

}  // namespace engine::ui
