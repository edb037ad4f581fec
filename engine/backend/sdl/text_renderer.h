#pragma once
// Labels on the window with SDL2_ttf: the rich-text runs are laid out in the label's
// rectangle (word wrap, the nine alignments, line height from the fonts), each line's runs
// rendered once and kept while the same label keeps being drawn, so a steady screen costs
// only the copies. Glyphs are rendered in their final colour (the software renderer copies
// untinted textures several times faster), so a colour change lays the text out again; the
// alpha (group fades) applies when drawing. Fonts are <content>/fonts/<name>.ttf; DejaVuSans (and
// -Bold for bold) when the label names none or a missing one.
#include "engine/backend/sdl/rich_text.h"
#include "engine/ui/text_anchor.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::sdl {

struct TextRequest {
    std::string text;
    bool rich = false;
    float fontSize = 24;  // pixels
    // Pixels per canvas unit, for <size=N> inside the text.
    float scale = 1;
    bool bold = false, italic = false;
    std::string font;
    bool wordWrap = true;
    ui::TextAnchor alignment = ui::TextAnchor::UpperLeft;
    float width = 0, height = 0;  // the label's rectangle, pixels
    Color color{1, 1, 1, 1};      // the label's; its alpha is given to Draw, not used here
};

// A laid-out text in its rectangle's own pixels (origin top left, y down).
struct TextLayout {
    struct Piece {
        SDL_Texture* texture = nullptr;  // glyphs in their colour
        SDL_FRect box{};
        float alpha = 1;  // a rich-text colour's or <alpha>'s
    };
    std::vector<Piece> pieces;
    // Where a caret after the last character goes: its left edge, top and height.
    float endX = 0, endY = 0, lineHeight = 0;
    SDL_FRect bounds{};  // around every line
};

class TextRenderer {
  public:
    TextRenderer(SDL_Renderer* renderer, std::filesystem::path fontDir);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // False (with the reason) when the default font cannot be opened.
    bool Open(std::string* error);
    // Null when there is nothing to draw or no font.
    const TextLayout* Layout(const TextRequest& request);
    // Draws a layout with its top-left corner at (x, y), faded by alpha.
    void Draw(const TextLayout& layout, float x, float y, float alpha);
    // Drops layouts not used for `keepFrames` frames; call once a frame.
    void EndFrame(int keepFrames = 60);

    std::size_t cachedLayouts() const { return layouts_.size(); }

  private:
    struct Cached {
        TextLayout layout;
        std::uint64_t lastUsed = 0;
    };
    // A font file at a pixel size with bold and italic applied (a missing bold face is
    // emboldened by SDL2_ttf); null when even the default font cannot be opened.
    TTF_Font* Font(const std::string& name, bool bold, bool italic, int pixels);
    TextLayout Build(const TextRequest& request);
    void Free(TextLayout& layout);

    SDL_Renderer* renderer_;
    std::filesystem::path fontDir_;
    bool ttfOpen_ = false;
    std::map<std::string, TTF_Font*> fonts_;
    std::unordered_map<std::string, Cached> layouts_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine::sdl
