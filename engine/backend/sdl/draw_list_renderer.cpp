/*
 * Draws the interface's commands with SDL in list order, so later ones cover earlier ones. Draw
 * stores the screen height, then for each command sets the clip and passes it to the image, text
 * or line routine. Commands measure y from the bottom and SDL from the top, so the routines depend
 * on that stored height to turn positions over. Sprites are cached by name, and the clip last set
 * is remembered to spare repeated SDL calls.
 */
#include "engine/backend/sdl/draw_list_renderer.h"

#include "engine/backend/sdl/fill_geometry.h"
#include "engine/core/time.h"
#include "engine/gfx/sprite_files.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {
namespace {

// Rounds to the nearest step and clamps: 0.5 gives 128, and 1.2 gives 255 where a bare cast would
// not fit the byte.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::clamp(std::lround(v * 255.0f), 0L, 255L));
}

SDL_Color ToSdl(Color c) {
    return SDL_Color{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

// The rectangle with its edges on whole pixels. The renderer cuts the corner and the size
// each down to whole pixels, which leaves a pixel's seam between images that meet.
SDL_FRect Snapped(const SDL_FRect& r) {
    // The size comes from the rounded edges, not from rounding the width: x 0.4 with width 10.3
    // spans 0 to 11, and a neighbour starting at 10.7 also starts at 11.
    const float x0 = std::round(r.x), y0 = std::round(r.y);
    return SDL_FRect{x0, y0, std::round(r.x + r.w) - x0, std::round(r.y + r.h) - y0};
}

// The caret shows for half of every second of real time.
bool CaretVisible() {
    return std::fmod(Time::realtimeSinceStartup(), 1.0) < 0.5;
}

}  // namespace

// text_ reads the member contentDir_, as the parameter has been moved from by then; the class must
// therefore declare contentDir_ before text_.
DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, std::filesystem::path contentDir)
    : renderer_(renderer),
      contentDir_(std::move(contentDir)),
      textures_(renderer),
      text_(renderer, contentDir_ / "fonts") {}

bool DrawListRenderer::Open(std::string* error) {
    return text_.Open(error);
}

// SDL wants the top edge: on a 600 high screen a rectangle at y 100 with height 50 starts at 600 -
// 150 = 450.
SDL_FRect DrawListRenderer::Flip(const ui::Rect& r) const {
    return SDL_FRect{r.x, static_cast<float>(height_) - (r.y + r.height), r.width, r.height};
}

void DrawListRenderer::Draw(const std::vector<ui::DrawCommand>& commands, int screenHeight) {
    height_ = screenHeight;
    for (const auto& c : commands) {
        Clip(c);
        switch (c.kind) {
            case ui::DrawCommand::Kind::Image:
                DrawImage(c);
                break;
            case ui::DrawCommand::Kind::Text:
                DrawText(c);
                break;
            case ui::DrawCommand::Kind::Line:
                DrawLine(c);
                break;
        }
    }
    // The clip is renderer state and would otherwise cut whatever is drawn next with this
    // renderer.
    if (clipping_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        clipping_ = false;
    }
}

void DrawListRenderer::EndFrame() {
    textures_.EndFrame();
    text_.EndFrame();
}

void DrawListRenderer::Clip(const ui::DrawCommand& c) {
    if (!c.clipped) {
        if (clipping_)
            SDL_RenderSetClipRect(renderer_, nullptr);
        clipping_ = false;
        return;
    }
    // Edges are rounded as in Snapped, so a clip and an image with the same rectangle end on the
    // same pixels.
    const SDL_FRect f = Flip(c.clip);
    const int x0 = static_cast<int>(std::lround(f.x)), y0 = static_cast<int>(std::lround(f.y));
    SDL_Rect r{x0, y0, static_cast<int>(std::lround(f.x + f.w)) - x0,
               static_cast<int>(std::lround(f.y + f.h)) - y0};
    if (clipping_ && SDL_RectEquals(&r, &clip_))
        return;
    // SDL reads an empty clip rectangle as "no clipping"; clip to nothing another way.
    if (r.w <= 0 || r.h <= 0)
        r = SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
    clip_ = r;
    clipping_ = true;
}

std::shared_ptr<Texture> DrawListRenderer::Sprite(const std::string& name) {
    auto it = sprites_.find(name);
    if (it != sprites_.end())
        return it->second;
    std::shared_ptr<Texture> found = LoadSprite(contentDir_, name);
    // A null result is stored as well, so a missing sprite is not searched for on each frame.
    sprites_[name] = found;
    return found;
}

void DrawListRenderer::DrawImage(const ui::DrawCommand& c) {
    // A texture given directly wins over a sprite name.
    std::shared_ptr<Texture> source = c.texture;
    if (!source && !c.sprite.empty())
        source = Sprite(c.sprite);
    bool opaque = false;
    SDL_Texture* tex = textures_.Get(source, &opaque);
    SDL_FRect dst = Flip(c.rect);
    const SDL_Color col = ToSdl(c.color);

    // The part of the texture shown, in texture pixels (uvRect counts from the bottom).
    SDL_FRect src{0, 0, 1, 1};
    if (tex) {
        const auto w = static_cast<float>(source->width()),
                   h = static_cast<float>(source->height());
        // For a 100x50 texture, uvRect y 0 with height 0.5 gives src.y = (1 - 0 - 0.5) * 50 = 25,
        // the lower half. A negative uvRect width or height gives a negative size here, which
        // marks a mirrored part; the aspect fit below takes the absolute ratio for that reason.
        src = SDL_FRect{c.uvRect.x * w, (1 - c.uvRect.y - c.uvRect.height) * h, c.uvRect.width * w,
                        c.uvRect.height * h};
        if (c.preserveAspect && src.w != 0 && src.h != 0) {
            const ui::Rect fit =
                ui::FitAspect({dst.x, dst.y, dst.w, dst.h}, std::abs(src.w / src.h));
            dst = SDL_FRect{fit.x, fit.y, fit.width, fit.height};
        }
    }

    // A filled image at full amount is an ordinary image and takes the cheaper paths below.
    const bool filled = c.imageType == ui::ImageType::Filled && c.fillAmount < 1;
    if (!filled && !tex) {
        // Opaque fills need no blending, which the software renderer does pixel by pixel.
        SDL_SetRenderDrawBlendMode(renderer_,
                                   col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
        const SDL_FRect whole = Snapped(dst);
        SDL_RenderFillRectF(renderer_, &whole);
        return;
    }
    // A source rectangle cannot express a mirrored part, so negative sizes fall through to the
    // triangles.
    if (!filled && src.w > 0 && src.h > 0) {
        SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(tex, col.a);
        // Blending is turned off only when both the texture and the tint are fully opaque, where
        // it would not change the result.
        SDL_SetTextureBlendMode(tex,
                                opaque && col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const SDL_Rect s{static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
                         static_cast<int>(std::lround(src.w)),
                         static_cast<int>(std::lround(src.h))};
        const SDL_FRect whole = Snapped(dst);
        SDL_RenderCopyF(renderer_, tex, &s, &whole);
        return;
    }
    // Filled images, and mirrored parts of a texture, as triangles with texture points.
    std::vector<Vec2> unit =
        filled ? FillTriangles(c.fillMethod, c.fillOrigin, c.fillClockwise, c.fillAmount)
               : FillTriangles(ui::FillMethod::Horizontal, 0, true, 1);
    if (unit.empty())
        return;
    std::vector<SDL_Vertex> v;
    v.reserve(unit.size());
    // Without a texture the divisor is 1, which keeps the unused texture points finite.
    const float tw = tex ? static_cast<float>(source->width()) : 1;
    const float th = tex ? static_cast<float>(source->height()) : 1;
    for (Vec2 p : unit) {
        SDL_Vertex vert;
        // Unit points count y from the bottom, so p.y = 1 lands on the top edge dst.y.
        vert.position = SDL_FPoint{dst.x + p.x * dst.w, dst.y + (1 - p.y) * dst.h};
        vert.color = col;
        // Texture points are fractions of the whole texture. With src.x 64 and src.w -64 on a 64
        // wide texture, p.x 0 reads 1 and p.x 1 reads 0, which mirrors the picture.
        vert.tex_coord = SDL_FPoint{(src.x + p.x * src.w) / tw, (src.y + (1 - p.y) * src.h) / th};
        v.push_back(vert);
    }
    if (!tex) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    } else {
        // The vertices already carry the colour and alpha, and an earlier plain copy may have left
        // its tint on this shared texture, so both are set back to neutral.
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(renderer_, tex, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

void DrawListRenderer::DrawText(const ui::DrawCommand& c) {
    const auto* label = c.object ? c.object->GetComponent<ui::Label>() : nullptr;
    TextRequest r;
    r.text = c.text;
    r.rich = c.richText;
    r.fontSize = c.fontSize;
    // Ratio of the size drawn to the label's own size: a label of 20 drawn at 30 gives 1.5.
    // Without a label or a positive size it is 1.
    r.scale = label && label->fontSize > 0 ? c.fontSize / label->fontSize : 1;
    r.bold = c.fontStyle == ui::FontStyle::Bold || c.fontStyle == ui::FontStyle::BoldItalic;
    r.italic = c.fontStyle == ui::FontStyle::Italic || c.fontStyle == ui::FontStyle::BoldItalic;
    r.font = c.font;
    r.wordWrap = c.wordWrap;
    r.alignment = c.alignment;
    r.width = c.rect.width;
    r.height = c.rect.height;
    r.color = c.color;
    const TextLayout* layout = text_.Layout(r);
    // With no layout there is nothing to place the caret by, so that is skipped too.
    if (!layout)
        return;
    const SDL_FRect box = Flip(c.rect);
    text_.Draw(*layout, box.x, box.y, c.color.a);

    // The focused field's caret: after its text, or at the start of its placeholder.
    auto* field = c.object ? c.object->GetComponentInParent<ui::InputField>() : nullptr;
    if (!field || !field->isFocused() || !CaretVisible())
        return;
    if (label && field->textComponent.get() == label) {
        // Alpha is fixed at 1, so the caret stays solid when the text is faded.
        DrawCaret(std::round(box.x) + layout->endX, std::round(box.y) + layout->endY,
                  layout->lineHeight, Color{c.color.r, c.color.g, c.color.b, 1});
    } else if (label && field->text().empty() &&
               field->placeholder.get() == static_cast<const ui::Graphic*>(label)) {
        // The caret over a placeholder takes the colour of the field's text, so it does not change
        // when typing begins.
        const Color tc = field->textComponent ? field->textComponent->color : c.color;
        DrawCaret(std::round(box.x) + layout->bounds.x, std::round(box.y) + layout->bounds.y,
                  layout->lineHeight, Color{tc.r, tc.g, tc.b, 1});
    }
}

void DrawListRenderer::DrawCaret(float x, float top, float height, Color color) {
    const SDL_Color col = ToSdl(color);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
    // A sixteenth of the line height, but at least one pixel: height 48 gives 3, height 10 gives
    // 1.
    const SDL_FRect r{x, top, std::max(1.0f, std::round(height / 16)), height};
    SDL_RenderFillRectF(renderer_, &r);
}

void DrawListRenderer::DrawLine(const ui::DrawCommand& c) {
    const std::size_t n = c.points.size();
    if (n < 2)
        return;
    std::vector<SDL_Vertex> v;
    auto at = [&](std::size_t i) {
        return SDL_FPoint{c.points[i].x, static_cast<float>(height_) - c.points[i].y};
    };
    auto colorAt = [&](std::size_t i) {
        // Points beyond the end of the colour list use the command's colour; those beyond the
        // width list are one pixel wide.
        return ToSdl(i < c.pointColors.size() ? c.pointColors[i] : c.color);
    };
    auto widthAt = [&](std::size_t i) { return i < c.widths.size() ? c.widths[i] : 1.0f; };
    auto segment = [&](std::size_t i, std::size_t j) {
        const SDL_FPoint a = at(i), b = at(j);
        const float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
        // Two points in the same place have no direction, and the division below would be by zero.
        if (len <= 0)
            return;
        // Unit normal of the segment. From (0,0) to (10,0) it is (0,1), so with width 4 the
        // corners lie at y 2 and -2. Each end uses its own width and colour, which lets a segment
        // taper and shade along its length.
        const float nx = -dy / len, ny = dx / len;
        const float wa = widthAt(i) / 2, wb = widthAt(j) / 2;
        const SDL_Color ca = colorAt(i), cb = colorAt(j);
        const SDL_Vertex a0{{a.x + nx * wa, a.y + ny * wa}, ca, {0, 0}};
        const SDL_Vertex a1{{a.x - nx * wa, a.y - ny * wa}, ca, {0, 0}};
        const SDL_Vertex b0{{b.x + nx * wb, b.y + ny * wb}, cb, {0, 0}};
        const SDL_Vertex b1{{b.x - nx * wb, b.y - ny * wb}, cb, {0, 0}};
        // Two triangles, a0-b0-b1 and a0-b1-a1, make up the four-cornered segment.
        v.insert(v.end(), {a0, b0, b1, a0, b1, a1});
    };
    for (std::size_t i = 0; i + 1 < n; ++i)
        segment(i, i + 1);
    // With two points the closing segment would only retrace the first, so a loop needs three.
    if (c.loop && n > 2)
        segment(n - 1, 0);
    // Empty when all the points coincide.
    if (v.empty())
        return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

}  // namespace engine::sdl
