/*
 * Makes tweens for particular properties of objects and interface elements. Most functions wrap a
 * getter and a setter around a raw pointer, pass them to the general makers in tweens.h and tie
 * the result to the target's life; a null target gives an empty Tween. The lambdas use the pointer
 * unchecked, so that tie matters: Tick asks TargetAlive before it advances a tween. Text departs
 * from the pattern, as it borrows a Float tween and puts its own capture and apply into the core.
 */
#include "engine/ui/tween_targets.h"

#include "engine/ui/tween_core.h"
#include "engine/ui/tweens.h"

#include <random>
#include <vector>

namespace engine::ui::tween {
namespace {

// Ties the tween to a component: it stops when the component goes.
template <typename T>
Tween Linked(Tween t, T* target) {
    if (t.core()) {
        // The lambda keeps a Ref, not the raw pointer, so the test itself doesn't touch a
        // destroyed component. The object link alone would not do, since a component can go while
        // its object stays.
        Ref<T> ref(target);
        t.core()->targetAlive = [ref] { return static_cast<bool>(ref); };
        if (target)
            t.SetLink(target->object());
    }
    return t;
}

// UTF-8 text cut into what a reader counts as characters; rich-text tags are kept as
// units of their own that count as nothing.
struct Unit {
    // One whole UTF-8 character or one whole tag, so joining units cannot split a sequence of
    // bytes.
    std::string bytes;
    bool tag = false;
};

// Joining the bytes of all units gives the input back, because each step copies just what it
// passes over. With rich on, "<b>Hi</b>" becomes four units: a tag, H, i and a tag.
std::vector<Unit> Units(const std::string& s, bool rich) {
    std::vector<Unit> out;
    std::size_t i = 0;
    while (i < s.size()) {
        if (rich && s[i] == '<') {
            // A '<' opens a tag only if a '>' follows and StripRichText leaves nothing of the
            // piece. Otherwise it is kept as an ordinary character, as in "a < b".
            auto close = s.find('>', i + 1);
            if (close != std::string::npos &&
                StripRichText(std::string_view(s).substr(i, close - i + 1)).empty()) {
                out.push_back({s.substr(i, close - i + 1), true});
                i = close + 1;
                continue;
            }
        }
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length: 0xC3 starts a two-byte character, 0xE2 a three-byte one.
        // A stray continuation byte counts as one, so the loop moves on with malformed text too,
        // and substr stops at the end of a cut-off character.
        std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        out.push_back({s.substr(i, n), false});
        i += n;
    }
    return out;
}

// The view may point into custom, so it must not outlive that string.
std::string_view CharsOf(ScrambleMode mode, const std::string& custom) {
    switch (mode) {
        case ScrambleMode::Uppercase:
            return "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        case ScrambleMode::Lowercase:
            return "abcdefghijklmnopqrstuvwxyz";
        case ScrambleMode::Numerals:
            return "0123456789";
        case ScrambleMode::Custom:
            if (!custom.empty())
                return custom;
            // An empty custom set falls back to letters and digits. The result is therefore never
            // empty, which Text needs for its index range of 0 to size - 1.
            [[fallthrough]];
        case ScrambleMode::All:
        case ScrambleMode::None:
            break;
    }
    return "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
}

}  // namespace

Tween Scale(Object* object, Vec3 to, double duration) {
    if (!object)
        return {};
    Tween t = Vector3([object] { return object->transform.localScale; },
                      [object](Vec3 v) { object->transform.localScale = v; }, to, duration);
    return t.SetLink(object);
}

Tween Scale(Object* object, float uniform, double duration) {
    return Scale(object, Vec3{uniform, uniform, uniform}, duration);
}

Tween Move(Object* object, Vec3 to, double duration) {
    if (!object)
        return {};
    Tween t = Vector3([object] { return object->transform.localPosition; },
                      [object](Vec3 v) { object->transform.localPosition = v; }, to, duration);
    return t.SetLink(object);
}

Tween AnchorPos(RectTransform* rect, Vec2 to, double duration) {
    if (!rect)
        return {};
    return Linked(Vector2([rect] { return rect->anchoredPosition(); },
                          [rect](Vec2 v) { rect->SetAnchoredPosition(v); }, to, duration),
                  rect);
}

Tween AnchorPosY(RectTransform* rect, float to, double duration) {
    if (!rect)
        return {};
    return Linked(Float([rect] { return rect->anchoredPosition().y; },
                        [rect](float y) {
                            // x is read again at each write, so whatever else moves the element
                            // sideways meanwhile is kept.
                            rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
                        },
                        to, duration),
                  rect);
}

Tween Tint(Graphic* graphic, Color to, double duration) {
    if (!graphic)
        return {};
    // Writes alpha along with the colour, so a Fade running on the same graphic competes with it;
    // Fade itself leaves red, green and blue alone.
    return Linked(ColorTo([graphic] { return graphic->color; },
                          [graphic](Color c) { graphic->color = c; }, to, duration),
                  graphic);
}

Tween Fade(Graphic* graphic, float alpha, double duration) {
    if (!graphic)
        return {};
    return Linked(Float([graphic] { return graphic->color.a; },
                        [graphic](float a) { graphic->color.a = a; }, alpha, duration),
                  graphic);
}

Tween Fade(CanvasGroup* group, float alpha, double duration) {
    if (!group)
        return {};
    return Linked(Float([group] { return group->alpha; }, [group](float a) { group->alpha = a; },
                        alpha, duration),
                  group);
}

Tween Fill(Image* image, float amount, double duration) {
    if (!image)
        return {};
    return Linked(Float([image] { return image->fillAmount; },
                        [image](float f) { image->fillAmount = f; }, amount, duration),
                  image);
}

Tween Text(Label* label, std::string to, double duration, bool richText, ScrambleMode scramble,
           std::string scrambleChars) {
    if (!label)
        return {};
    // Shared by capture and apply. `from` is filled only when capture runs, so it holds the
    // label's text at the start of the tween, not at this call.
    struct State {
        std::vector<Unit> from, to;
        int visible = 0;  // characters of `to` that are not tags
        std::minstd_rand random{20250607};
    };
    auto st = std::make_shared<State>();
    // Has to come before `to` is moved into the apply lambda below.
    st->to = Units(to, richText);
    for (auto& u : st->to)
        st->visible += u.tag ? 0 : 1;
    // Cut into units so that a multi-byte custom character is picked whole; rich is off, so a '<'
    // in the set is a character like the others.
    const auto chars = Units(std::string(CharsOf(scramble, scrambleChars)), false);
    // Only the core, its timing and its registration are wanted here; the getter and the empty
    // setter go unused once capture and apply are replaced.
    Tween t = Float([] { return 0.0f; }, {}, 1.0f, duration);
    auto* core = t.core().get();
    core->capture = [st, label, richText] { st->from = Units(label->text, richText); };
    core->apply = [st, label, scramble, chars, target = std::move(to)](float p) {
        // The end writes the exact string instead of a rebuilt one. A curve that goes past 1 on
        // its way also shows the full text there.
        if (p >= 1.0f) {
            label->text = target;
            return;
        }
        // Rounds down: with 5 visible characters, p = 0.5 gives 2. The clamp covers curves that
        // dip below 0.
        const int shown =
            std::clamp(static_cast<int>(p * static_cast<float>(st->visible)), 0, st->visible);
        std::string text;
        int n = 0;
        std::size_t i = 0;
        for (; i < st->to.size(); ++i) {
            const auto& u = st->to[i];
            // Stops at the next visible character, not at the count, so tags standing before it
            // are already in. For "<b>Hi</b>", shown = 0 gives "<b>" and shown = 2 gives the whole
            // text.
            if (!u.tag && n == shown)
                break;
            text += u.bytes;
            n += u.tag ? 0 : 1;
        }
        if (scramble == ScrambleMode::None) {
            // The old text's remaining characters, past as many as were replaced.
            int skipped = 0;
            // Old tags all stay; only visible characters are counted and skipped. Old "abcd"
            // turning into "XYZ" with 2 shown reads "XYcd".
            for (auto& u : st->from) {
                if (u.tag || skipped++ >= shown)
                    text += u.bytes;
            }
        } else {
            std::uniform_int_distribution<std::size_t> pick(0, chars.size() - 1);
            // i goes on from where the first loop stopped, so the text has its final number of
            // visible characters throughout. The random ones are drawn anew at each apply.
            for (; i < st->to.size(); ++i)
                if (!st->to[i].tag)
                    text += chars[pick(st->random)].bytes;
        }
        label->text = std::move(text);
    };
    return Linked(std::move(t), label);
}

}  // namespace engine::ui::tween
