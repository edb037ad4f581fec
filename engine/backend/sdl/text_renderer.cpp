/*
 * Lays out labels with SDL2_ttf and keeps the result as textures. Layout looks a request up in a
 * cache and calls Build on a miss; Build splits the parsed runs into words, wraps them into lines
 * and renders a texture for each stretch of one style. Draw only copies those textures, with an
 * alpha given at that moment. Fonts are cached too and stay until the renderer is destroyed, while
 * EndFrame drops layouts that have gone unused. Open has to succeed before fonts can be loaded.
 */
#include "engine/backend/sdl/text_renderer.h"

#include "engine/core/log.h"
#include "engine/core/paths.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine::sdl {
namespace {

// File names without the extension; Font adds ".ttf".
constexpr const char* kRegular = "DejaVuSans";
constexpr const char* kBold = "DejaVuSans-Bold";

// One word (with the spaces after it) of one run, measured.
struct Token {
    std::string text;
    // Index into the parsed runs, which supply the colour and alpha when the piece is drawn.
    std::size_t run = 0;
    TTF_Font* font = nullptr;
    bool newline = false;     // a hard line break, no text
    bool breakBefore = true;  // false inside a word that changes style
    // With and without the trailing spaces: the first moves the pen on, the second decides whether
    // the word fits.
    float width = 0, trimmedWidth = 0;
};

// Empty text and a failed measurement both count as width 0.
float Measure(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0)
        return 0;
    return static_cast<float>(w);
}

// Rounds and clamps: 0.5 gives 128, and 2.0 gives 255 instead of wrapping.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::clamp(std::lround(v * 255.0f), 0L, 255L));
}

// Glyphs are rendered opaque; transparency is applied to the texture when it is drawn.
SDL_Color Rgb(Color c) {
    return SDL_Color{Byte(c.r), Byte(c.g), Byte(c.b), 255};
}

std::string TrimEnd(std::string s) {
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::filesystem::path fontDir)
    : renderer_(renderer), fontDir_(std::move(fontDir)) {}

// Fonts have to be closed before TTF_Quit, which is called only if TTF_Init succeeded here.
TextRenderer::~TextRenderer() {
    for (auto& [key, c] : layouts_)
        Free(c.layout);
    for (auto& [key, f] : fonts_)
        if (f)
            TTF_CloseFont(f);
    if (ttfOpen_)
        TTF_Quit();
}

bool TextRenderer::Open(std::string* error) {
    if (!ttfOpen_) {
        if (TTF_Init() != 0) {
            if (error)
                *error = std::string("SDL2_ttf: ") + TTF_GetError();
            return false;
        }
        ttfOpen_ = true;
    }
    // Loads a default font as a trial, so a missing font folder is reported now and not at the
    // first label.
    if (!Font("", false, false, 16)) {
        if (error)
            *error = "no font at " + (fontDir_ / (std::string(kRegular) + ".ttf")).string();
        return false;
    }
    return true;
}

// Results are cached under name, style and size, failures included: a null stays in the cache, so
// a font that will not load is neither retried nor logged again for the same key. The caller must
// not close the returned font.
TTF_Font* TextRenderer::Font(const std::string& name, bool bold, bool italic, int pixels) {
    pixels = std::clamp(pixels, 1, 1000);
    const std::string key = fmt::format("{}|{}{}|{}", name, bold, italic, pixels);
    if (auto it = fonts_.find(key); it != fonts_.end())
        return it->second;
    auto exists = [&](const std::string& stem) -> std::optional<std::filesystem::path> {
        auto p = Paths::SafeJoin(fontDir_, stem + ".ttf");
        // Taking an error code keeps a file system problem from throwing; it then counts as a
        // missing file.
        std::error_code ec;
        if (p && std::filesystem::is_regular_file(*p, ec))
            return p;
        return std::nullopt;
    };
    // The named face, its bold file when asked, else the default faces.
    std::optional<std::filesystem::path> file;
    bool synthBold = false;
    if (!name.empty()) {
        // Bold looks for the "-Bold" file first and falls back to the plain face with emboldening
        // by SDL2_ttf. The default faces below follow the same two steps.
        file = bold ? exists(name + "-Bold") : exists(name);
        if (!file && bold && (file = exists(name)))
            synthBold = true;
        if (!file)
            Log::Warning("font '{}' not found; using {}", name, kRegular);
    }
    if (!file)
        file = exists(bold ? kBold : kRegular);
    if (!file && bold && (file = exists(kRegular)))
        synthBold = true;
    TTF_Font* font = nullptr;
    if (file) {
        font = TTF_OpenFont(file->string().c_str(), pixels);
        if (!font)
            Log::Warning("cannot open font {}: {}", file->string(), TTF_GetError());
    }
    // Italic is part of the cache key and the synthetic bold follows from it, so the style is set
    // once and a shared font never has to change it.
    if (font)
        TTF_SetFontStyle(font, (italic ? TTF_STYLE_ITALIC : 0) | (synthBold ? TTF_STYLE_BOLD : 0));
    fonts_[key] = font;
    return font;
}

// The result belongs to the cache and is valid until EndFrame drops the entry. The colour's alpha
// is not in the key, since Build does not use it, so a label that fades keeps one layout.
const TextLayout* TextRenderer::Layout(const TextRequest& r) {
    // The glyphs carry the colour, so two labels alike but for it (a text and its shadow) are
    // two layouts.
    const std::string key = fmt::format(
        "{}|{:.2f}|{:.3f}|{}{}{}{}|{}|{:.1f}x{:.1f}|{:.3f},{:.3f},{:.3f}|{}", r.font, r.fontSize,
        r.scale, r.rich, r.bold, r.italic, r.wordWrap, static_cast<int>(r.alignment), r.width,
        r.height, r.color.r, r.color.g, r.color.b, r.text);
    auto it = layouts_.find(key);
    if (it == layouts_.end()) {
        // Without a base font nothing is cached and null is returned. This check also guarantees
        // Build a usable fallback font.
        if (!Font(r.font, r.bold, r.italic, static_cast<int>(std::lround(r.fontSize))))
            return nullptr;
        it = layouts_.emplace(key, Cached{Build(r), 0}).first;
    }
    it->second.lastUsed = frame_;
    return &it->second.layout;
}

// Works in three passes: runs to words, words to lines, lines to placed textures. Coordinates are
// relative to the label's rectangle, with y growing downwards.
TextLayout TextRenderer::Build(const TextRequest& r) {
    TextLayout out;
    const auto runs = ParseRichText(r.text, r.rich);
    TTF_Font* base = Font(r.font, r.bold, r.italic, static_cast<int>(std::lround(r.fontSize)));

    // Words, each with the spaces that follow it; style changes inside a word do not allow
    // a break there.
    std::vector<Token> tokens;
    // Carried from run to run, so a word that changes style halfway is recognised as one word.
    bool inWord = false;
    for (std::size_t ri = 0; ri < runs.size(); ++ri) {
        const auto& run = runs[ri];
        // A run's own size is still unscaled: size 20 at scale 1.5 gives 30 pixels. The request's
        // font size is used as it is.
        const float px = run.size ? *run.size * r.scale : r.fontSize;
        TTF_Font* font = Font(r.font, r.bold || run.bold, r.italic || run.italic,
                              static_cast<int>(std::lround(px)));
        if (!font)
            font = base;
        Token cur{{}, ri, font};
        // In "ab<b>cd</b>" the second run starts inside a word, so "cd" may not begin a new line.
        cur.breakBefore = !inWord;
        auto flush = [&] {
            if (!cur.text.empty())
                tokens.push_back(cur);
            cur = Token{{}, ri, font};
        };
        for (char c : run.text) {
            if (c == '\n') {
                flush();
                Token nl{{}, ri, font};
                nl.newline = true;
                tokens.push_back(nl);
                inWord = false;
                continue;
            }
            // Tabs and carriage returns become spaces, so a "\r\n" ends the line with a space that
            // is trimmed later.
            if (c == '\t' || c == '\r')
                c = ' ';
            // The first letter after a space closes the previous word, which keeps its spaces.
            if (c != ' ' && !cur.text.empty() && cur.text.back() == ' ') {
                flush();
                cur.breakBefore = true;
            }
            cur.text += c;
            inWord = c != ' ';
        }
        flush();
    }
    for (auto& t : tokens) {
        t.width = Measure(t.font, t.text);
        t.trimmedWidth = Measure(t.font, TrimEnd(t.text));
    }

    // Lines: a word goes to the next line when it does not fit (a line holds at least one).
    std::vector<std::vector<const Token*>> lines(1);
    float lineWidth = 0;
    for (std::size_t i = 0; i < tokens.size();) {
        const Token& t = tokens[i];
        if (t.newline) {
            lines.emplace_back();
            lineWidth = 0;
            ++i;
            continue;
        }
        // The word runs to the next token that may start a line.
        std::size_t end = i + 1;
        while (end < tokens.size() && !tokens[end].newline && !tokens[end].breakBefore)
            ++end;
        float full = 0, trimmed = 0;
        for (std::size_t k = i; k < end; ++k) {
            // Only the spaces after the last part are left out. With 60 of 100 used, a word of 38,
            // or 43 with its space, still fits because 98 is compared and not 103.
            trimmed = full + tokens[k].trimmedWidth;
            full += tokens[k].width;
        }
        // Half a pixel of slack absorbs rounding. The check for an empty line lets a word wider
        // than the rectangle overflow, where it would otherwise leave a blank line above it.
        if (r.wordWrap && !lines.back().empty() && lineWidth + trimmed > r.width + 0.5f) {
            lines.emplace_back();
            lineWidth = 0;
        }
        for (std::size_t k = i; k < end; ++k)
            lines.back().push_back(&tokens[k]);
        lineWidth += full;
        i = end;
    }

    // Heights, then placement in the rectangle.
    struct Line {
        struct Seg {
            std::string text;
            std::size_t run;
            TTF_Font* font;
        };
        std::vector<Seg> segs;
        float ascent = 0, skip = 0, width = 0, fullWidth = 0;
    };
    std::vector<Line> placed;
    float blockHeight = 0;
    for (const auto& tl : lines) {
        Line line;
        for (const Token* t : tl) {
            // Neighbouring words of one run and font are joined, so they are measured and rendered
            // as one string and need one texture.
            if (!line.segs.empty() && line.segs.back().run == t->run &&
                line.segs.back().font == t->font)
                line.segs.back().text += t->text;
            else
                line.segs.push_back({t->text, t->run, t->font});
        }
        // A line without text takes its height from the base font, so blank lines keep their
        // space.
        TTF_Font* any = line.segs.empty() ? base : line.segs.front().font;
        line.ascent = static_cast<float>(TTF_FontAscent(any));
        line.skip = static_cast<float>(TTF_FontLineSkip(any));
        for (auto& s : line.segs) {
            line.ascent = std::max(line.ascent, static_cast<float>(TTF_FontAscent(s.font)));
            line.skip = std::max(line.skip, static_cast<float>(TTF_FontLineSkip(s.font)));
        }
        for (std::size_t k = 0; k < line.segs.size(); ++k) {
            const float w = Measure(line.segs[k].font, line.segs[k].text);
            line.fullWidth += w;
            // Trailing spaces count in fullWidth only, so they do not shift centred or
            // right-aligned lines.
            line.width += k + 1 == line.segs.size()
                              ? Measure(line.segs[k].font, TrimEnd(line.segs[k].text))
                              : w;
        }
        blockHeight += line.skip;
        placed.push_back(std::move(line));
    }

    const float hx = ui::HorizontalFraction(r.alignment);
    // With a height of 100 and a block of 40, a fraction of 1 gives 0, 0.5 gives 30 and 0 gives
    // 60. A block taller than the rectangle makes this negative and sticks out.
    float y = std::round((r.height - blockHeight) * (1 - ui::VerticalFraction(r.alignment)));
    float minX = r.width, maxX = 0;
    for (std::size_t li = 0; li < placed.size(); ++li) {
        auto& line = placed[li];
        const float x0 = std::round((r.width - line.width) * hx);
        float x = x0;
        for (std::size_t k = 0; k < line.segs.size(); ++k) {
            auto& s = line.segs[k];
            std::string text = k + 1 == line.segs.size() ? TrimEnd(s.text) : s.text;
            const float advance = Measure(s.font, s.text);
            if (!text.empty()) {
                const auto& run = runs[s.run];
                SDL_Surface* surface =
                    TTF_RenderUTF8_Blended(s.font, text.c_str(), Rgb(run.color.value_or(r.color)));
                SDL_Texture* tex =
                    surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
                if (tex) {
                    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
                    // Puts all pieces on one baseline: in a line with ascent 30, a font with
                    // ascent 12 starts 18 pixels lower.
                    const float top = y + line.ascent - static_cast<float>(TTF_FontAscent(s.font));
                    // Combines the run's colour alpha with its alpha tag: 0.5 and 0.5 give 0.25.
                    // The label's own alpha is not included and has to come in through Draw.
                    TextLayout::Piece piece{
                        tex,
                        SDL_FRect{x, top, static_cast<float>(surface->w),
                                  static_cast<float>(surface->h)},
                        (run.color ? run.color->a : 1.0f) * run.alpha.value_or(1)};
                    out.pieces.push_back(piece);
                } else {
                    Log::Warning("cannot draw the text '{}': {}", text, TTF_GetError());
                }
                // Freed only now, because the piece above still takes its size from the surface.
                if (surface)
                    SDL_FreeSurface(surface);
            }
            x += advance;
        }
        minX = std::min(minX, x0);
        maxX = std::max(maxX, x0 + line.width);
        // The end position is taken from the last line and, unlike the bounds, includes its
        // trailing spaces.
        if (li + 1 == placed.size()) {
            out.endX = x0 + line.fullWidth;
            out.endY = y;
            out.lineHeight = line.skip;
        }
        y += line.skip;
    }
    // Worked out again because y has moved past the last line by now.
    const float top =
        std::round((r.height - blockHeight) * (1 - ui::VerticalFraction(r.alignment)));
    out.bounds = SDL_FRect{minX, top, std::max(0.0f, maxX - minX), blockHeight};
    return out;
}

void TextRenderer::Draw(const TextLayout& layout, float x, float y, float alpha) {
    for (const auto& p : layout.pieces) {
        // Set before every copy, as the same cached texture can be drawn again with another alpha.
        SDL_SetTextureAlphaMod(p.texture, Byte(p.alpha * alpha));
        // The origin is rounded to whole pixels, which keeps the glyphs from being blurred between
        // them.
        SDL_FRect dst{std::round(x) + p.box.x, std::round(y) + p.box.y, p.box.w, p.box.h};
        SDL_RenderCopyF(renderer_, p.texture, nullptr, &dst);
    }
}

void TextRenderer::Free(TextLayout& layout) {
    for (auto& p : layout.pieces)
        if (p.texture)
            SDL_DestroyTexture(p.texture);
    // Emptying the list makes a second call harmless.
    layout.pieces.clear();
}

void TextRenderer::EndFrame(int keepFrames) {
    for (auto it = layouts_.begin(); it != layouts_.end();) {
        // With keepFrames 3 in frame 10, a layout last used in frame 6 goes and one from frame 7
        // stays. Last use is never later than the current frame, so the unsigned difference cannot
        // wrap.
        if (frame_ - it->second.lastUsed > static_cast<std::uint64_t>(keepFrames)) {
            Free(it->second.layout);
            it = layouts_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

}  // namespace engine::sdl
