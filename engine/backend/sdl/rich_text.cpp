/*
 * Turns label markup into styled runs and colour text into colour values. ParseRichText wraps
 * plain text in one run or hands it to a Parser, whose loop tries each '<' as a tag and otherwise
 * appends the byte to the current run. Tags change a current style and push the style they
 * replaced on a stack, which end tags unwind. A tag that is refused costs nothing: its '<' becomes
 * text and scanning goes on from the next character. The parser only views its input, so that text
 * has to outlive it, and one parser serves one call of Run.
 */
#include "engine/backend/sdl/rich_text.h"

#include <array>
#include <charconv>
#include <utility>

namespace engine::sdl {
namespace {

struct Named {
    std::string_view name;
    Color color;
};

constexpr std::array<Named, 14> kNames{{
    {"black", {0, 0, 0, 1}},
    {"white", {1, 1, 1, 1}},
    {"red", {1, 0, 0, 1}},
    {"green", {0, 0.5f, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"orange", {1, 0.65f, 0, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"brown", {0.65f, 0.16f, 0.16f, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}},
}};

// Tags the interface knows and the window does not draw: dropped like the styled ones.
constexpr std::array<std::string_view, 11> kIgnored{
    "u", "s", "material", "quad", "sup", "sub", "mark", "font", "align", "voffset", "br"};

// The whole view has to be consumed: for "1g" the scan stops at the g, p is short of the end and
// nothing is returned. Empty input fails the same way, through the error code.
std::optional<int> Hex(std::string_view s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 16);
    if (ec != std::errc() || p != s.data() + s.size())
        return std::nullopt;
    return v;
}

// Strips one pair of equal quotes. A lone quote or a mismatched pair is left as it is, so the
// value then fails as a colour or number.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

struct Style {
    bool bold = false, italic = false;
    std::optional<Color> color;
    std::optional<float> size, alpha;
};

// One open tag and the style it replaced, so its end tag restores exactly that.
struct Open {
    std::string name;
    Style before;
};

class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::vector<TextRun> Run() {
        std::size_t i = 0;
        while (i < text_.size()) {
            if (text_[i] == '<') {
                auto close = text_.find('>', i + 1);
                // For "a < <b>x" the first '<' pairs with the only '>' and gives " <b", which is
                // refused. Just that '<' is added as text, and the real tag is found two
                // characters later.
                if (close != std::string_view::npos && Tag(text_.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            Add(text_[i++]);
        }
        return std::move(runs_);
    }

  private:
    // Applies a tag; false when it is not one (then it is text).
    bool Tag(std::string_view inner) {
        if (!inner.empty() && inner.front() == '/')
            return End(inner.substr(1));
        auto eq = inner.find('=');
        std::string_view name = inner.substr(0, eq);
        std::string_view value = eq == std::string_view::npos ? "" : Unquote(inner.substr(eq + 1));
        // Changes go to a copy, so a refused value leaves the current style and the stack
        // untouched.
        Style next = style_;
        if (name == "b" && eq == std::string_view::npos) {
            next.bold = true;
        } else if (name == "i" && eq == std::string_view::npos) {
            next.italic = true;
        } else if (name == "color") {
            auto c = ParseColor(value);
            if (!c)
                return false;
            next.color = c;
        } else if (name == "size") {
            float v = 0;
            auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
            if (ec != std::errc() || v <= 0)
                return false;
            next.size = v;
        } else if (name == "alpha") {
            auto a = value.size() == 3 && value[0] == '#' ? Hex(value.substr(1)) : std::nullopt;
            if (!a)
                return false;
            // Two hex digits map to 0..1: "#80" is 128 / 255, about 0.502.
            next.alpha = static_cast<float>(*a) / 255.0f;
        } else {
            // The name ends at the first '=' or space, so a tag with attributes still matches.
            // Ignored tags are not pushed on the stack, and End accepts their end tags without
            // looking for a partner.
            auto bare = inner.substr(0, inner.find_first_of("= "));
            for (auto t : kIgnored)
                if (bare == t)
                    return true;
            return false;
        }
        open_.push_back({std::string(name), style_});
        style_ = next;
        return true;
    }

    bool End(std::string_view name) {
        // The search runs from the innermost tag outwards and also discards whatever was opened
        // after the match. In "<b><i>x</b>y" the </b> restores the style from before <b>, so y is
        // neither bold nor italic, and a later </i> is swallowed.
        for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
            if (it->name != name)
                continue;
            style_ = it->before;
            // The base of the next reverse iterator is the forward iterator to the matched element
            // itself, so the match is erased too.
            open_.erase(std::next(it).base(), open_.end());
            return true;
        }
        for (auto t : kIgnored)
            if (name == t)
                return true;
        // A known end tag with nothing open is still a tag; anything else is text.
        return name == "b" || name == "i" || name == "color" || name == "size" || name == "alpha";
    }

    // A run is created only together with its first character, which is why no empty run can
    // appear. Bytes of a multi-byte UTF-8 character stay in one run, since the style changes only
    // at tags.
    void Add(char c) {
        const bool same = !runs_.empty() && runs_.back().bold == style_.bold &&
                          runs_.back().italic == style_.italic &&
                          runs_.back().color == style_.color && runs_.back().size == style_.size &&
                          runs_.back().alpha == style_.alpha;
        if (!same)
            runs_.push_back(
                TextRun{{}, style_.bold, style_.italic, style_.color, style_.size, style_.alpha});
        runs_.back().text += c;
    }

    std::string_view text_;
    Style style_;
    std::vector<Open> open_;
    std::vector<TextRun> runs_;
};

}  // namespace

// Names match exactly, case included. Empty text, an unknown name, a wrong digit count or a bad
// digit pair give nothing.
std::optional<Color> ParseColor(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    if (text.front() != '#') {
        for (const auto& n : kNames)
            if (n.name == text)
                return n.color;
        return std::nullopt;
    }
    std::string_view h = text.substr(1);
    std::string expanded;
    if (h.size() == 3 || h.size() == 4) {
        // Short forms double each digit: "#f80" becomes ff8800, that is 255, 136, 0. The buffer is
        // declared outside this block because h views it until the end.
        for (char c : h)
            expanded += {c, c};
        h = expanded;
    }
    if (h.size() != 6 && h.size() != 8)
        return std::nullopt;
    // Alpha starts at 255 and is overwritten only when a fourth pair is present.
    int ch[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < h.size() / 2; ++i) {
        auto v = Hex(h.substr(i * 2, 2));
        if (!v)
            return std::nullopt;
        ch[i] = *v;
    }
    return Color::Rgba8(ch[0], ch[1], ch[2], ch[3]);
}

std::vector<TextRun> ParseRichText(std::string_view text, bool rich) {
    if (!rich) {
        if (text.empty())
            return {};
        TextRun all;
        all.text = std::string(text);
        return {all};
    }
    return Parser(text).Run();
}

}  // namespace engine::sdl
