/*
 * Looks for layout faults on the current screen: text or controls that run out of bounds, overlap,
 * lack contrast or an action, and panels without a way out. CheckLayout builds a Checker, which
 * takes the draw list, gathers the texts and controls that can be seen and reached, and runs its
 * checks over these two lists. The whole screen is examined, while root and the skip list only
 * filter what is reported. Describe turns the findings into one line each.
 */
#include "engine/ui/testing/layout_check.h"

#include "engine/core/device.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/draw_list_painter.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_system.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_mark.h"
#include "engine/ui/slider.h"
#include "engine/ui/testing.h"
#include "engine/ui/toggle.h"
#include "engine/ui/view.h"
#include "engine/ui/walk.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <typeinfo>

#include <fmt/format.h>

namespace engine::ui::testing {
namespace {

using Kind = LayoutFinding::Kind;

// The window's font (DejaVu Sans), on average over mixed text.
constexpr float kAdvance = 0.55f;
// Line height as a multiple of the font size: size 20 gives 23.4 a line, and 11 a character with
// the advance above.
constexpr float kLineSkip = 1.17f;
// A fill at least this opaque hides what lies under it, and holds what lies on it.
constexpr float kCoverAlpha = 0.5f;
constexpr float kPanelAlpha = 0.2f;
// A panel over the screen: a fill this big a part of it.
constexpr float kModalShare = 0.3f;

// An object counts as below itself; callers rely on this to leave out an element's own fills and
// to accept a hit on the element itself.
bool Below(const Object* o, const Object* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor)
            return true;
    return false;
}

// The mark is inherited: one on any ancestor applies to the whole subtree. OwnMark asks only the
// object itself, for marks that describe one element, such as a panel.
bool Marked(const Object* o, bool LayoutMark::*flag) {
    for (; o; o = o->parent())
        if (auto* m = o->GetComponent<LayoutMark>(); m && m->enabled() && m->*flag)
            return true;
    return false;
}

bool OwnMark(const Object* o, bool LayoutMark::*flag) {
    auto* m = o->GetComponent<LayoutMark>();
    return m && m->enabled() && m->*flag;
}

bool Inside(const Rect& inner, const Rect& outer, float tol) {
    return inner.xMin() >= outer.xMin() - tol && inner.yMin() >= outer.yMin() - tol &&
           inner.xMax() <= outer.xMax() + tol && inner.yMax() <= outer.yMax() + tol;
}

// The shared part must exceed the tolerance in both directions, so neighbours that touch or share
// a thin strip along one edge do not count.
bool Overlap(const Rect& a, const Rect& b, float tol) {
    const Rect i = a.Intersect(b);
    return i.width > tol && i.height > tol;
}

Rect Visible(Rect r, bool clipped, const Rect& clip) {
    return clipped ? r.Intersect(clip) : r;
}

bool Empty(const Rect& r) {
    return r.width <= 0 || r.height <= 0;
}

// The order of the arguments does not matter. The 0.05 keeps black from dividing by zero: white on
// black gives 1.05 / 0.05 = 21.
float Contrast(float l1, float l2) {
    return (std::max(l1, l2) + 0.05f) / (std::min(l1, l2) + 0.05f);
}

// The character count of UTF-8 text.
std::size_t Characters(std::string_view s) {
    // Skips UTF-8 continuation bytes, those of the form 10xxxxxx, so a letter stored in two bytes
    // counts once.
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Texts that read like an identifier: no spaces, a lower-case letter followed by a capital
// or an underscore, two capitals or more ("GrantSetupAccessButton", "Score_Text").
bool IdentifierLike(const std::string& t) {
    if (t.size() < 8)
        return false;
    int capitals = 0;
    bool hump = false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        // The character functions are undefined for negative values, which a plain char can hold
        // in non-ASCII text.
        const auto c = static_cast<unsigned char>(t[i]);
        if (!std::isalnum(c) && c != '_')
            return false;
        capitals += std::isupper(c) ? 1 : 0;
        if (c == '_' ||
            (i > 0 && std::isupper(c) && std::islower(static_cast<unsigned char>(t[i - 1]))))
            hump = true;
    }
    return hump && capitals >= 2;
}

// An element's name shown as its caption reads as one only when it is not a plain word:
// a capital inside it, a digit or an underscore ("OK" and "Scores" are fine captions).
bool NameLike(const std::string& t) {
    if (t.size() < 4)
        return false;
    // The first telling character from the left decides: "Level 2" meets the space first and
    // passes as wording, "Level2" meets the digit and reads as a name.
    for (std::size_t i = 0; i < t.size(); ++i) {
        const auto c = static_cast<unsigned char>(t[i]);
        if (std::isspace(c))
            return false;
        if (std::isdigit(c) || c == '_' || (i > 0 && std::isupper(c)))
            return true;
    }
    return false;
}

std::string Lower(std::string s) {
    for (auto& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A button that reads as a way out of its panel, by its name or its caption.
bool ClosesByLook(const Object* o) {
    // The name matches on any part, the caption only as a whole or by its start: "Close menu" is
    // accepted, while "x" must stand alone.
    const std::string name = Lower(o->name());
    for (const char* w : {"close", "back", "cancel", "exit", "dismiss", "quit"})
        if (name.find(w) != std::string::npos)
            return true;
    auto* label = o->GetComponentInChildren<Label>();
    const std::string caption = label ? Lower(label->PlainText()) : std::string{};
    for (const char* w :
         {"x", "\xc3\x97", "\xe2\x9c\x95", "ok", "close", "back", "cancel", "done", "exit", "quit"})
        if (caption == w)
            return true;
    return caption.rfind("close", 0) == 0 || caption.rfind("back", 0) == 0;
}

bool HasAction(const Selectable* s) {
    // Compares exact dynamic types, so a class derived from Button does not match here and falls
    // through to the final true.
    const auto& type = typeid(*s);
    if (type == typeid(Button))
        return !static_cast<const Button*>(s)->onClick.Empty();
    if (type == typeid(Toggle))
        return !static_cast<const Toggle*>(s)->onValueChanged.Empty();
    if (type == typeid(Slider))
        return !static_cast<const Slider*>(s)->onValueChanged.Empty();
    if (type == typeid(Dropdown))
        return !static_cast<const Dropdown*>(s)->onValueChanged.Empty();
    // Fields are read by the control that submits them; derived controls act by themselves.
    return true;
}

// A text that can be seen: not blank, not clipped away, not covered at its centre and not marked
// as decoration.
struct Text {
    std::size_t index = 0;  // in the draw list
    Object* object = nullptr;
    std::string plain;
    Rect box;  // estimated, clipped
};

// A control that receives a tap at its own centre. Controls that fail this never enter the list,
// so the later checks do not see them.
struct Control {
    Selectable* selectable = nullptr;
    Object* object = nullptr;
    Rect rect;  // clipped
};

// Works on one snapshot of the draw list: Text::index and fills_ hold positions in commands_,
// which must not be reordered or changed afterwards. The walks and raycasts read the live
// interface, so it must stay unchanged until Run ends.
class Checker {
  public:
    Checker(Object* root, const LayoutOptions& options)
        : root_(root),
          options_(options),
          commands_(CollectDrawList()),
          screen_{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())} {
        // Only the first sufficiently opaque image of an object is kept as its fill; further
        // images of the same object are ignored.
        for (std::size_t i = 0; i < commands_.size(); ++i)
            if (commands_[i].kind == DrawCommand::Kind::Image &&
                commands_[i].color.a >= kPanelAlpha && !fills_.count(commands_[i].object))
                fills_[commands_[i].object] = i;
    }

    // The two collecting steps must come first because the checks read their lists, and
    // CollectControls already reports covered controls. The findings are moved out, so a Checker
    // is good for one run.
    std::vector<LayoutFinding> Run() {
        CollectTexts();
        CollectControls();
        CheckBounds();
        CheckOverlaps();
        CheckContrast();
        CheckBindings();
        CheckModals();
        CheckNames();
        return std::move(findings_);
    }

  private:
    bool Reported(const Object* o) const {
        if (root_ && !Below(o, root_))
            return false;
        const std::string path = PathOf(o);
        // An entry is compared as a plain prefix of the path, so "Menu/Top" also leaves out
        // "Menu/TopBar".
        for (const auto& s : options_.skip)
            if (path.rfind(s, 0) == 0)
                return false;
        return true;
    }

    void Add(Kind kind, const Object* o, const Object* other, std::string detail) {
        // Only the element at fault is filtered; the other one named in the finding may lie
        // outside root or in the skip list.
        if (!Reported(o))
            return;
        findings_.push_back(
            {kind, PathOf(o), other ? PathOf(other) : std::string{}, std::move(detail)});
    }

    // A later fill at least half opaque over the point that does not belong to the element.
    // For a control only panels count: a control over it is what `covered` reports.
    bool Hidden(std::size_t after, const Object* owner, Vec2 p, bool panelsOnly = false) const {
        // The list is in drawing order, so only later commands can lie over the element. Fills of
        // the element itself or its children are part of it and do not hide it.
        for (std::size_t j = after + 1; j < commands_.size(); ++j) {
            const DrawCommand& c = commands_[j];
            if (c.kind != DrawCommand::Kind::Image || c.color.a < kCoverAlpha ||
                Below(c.object, owner) || (panelsOnly && ControlOf(const_cast<Object*>(c.object))))
                continue;
            if (Visible(c.rect, c.clipped, c.clip).Contains(p))
                return true;
        }
        return false;
    }

    void CollectTexts() {
        for (std::size_t i = 0; i < commands_.size(); ++i) {
            const DrawCommand& c = commands_[i];
            if (c.kind != DrawCommand::Kind::Text)
                continue;
            Text t;
            t.index = i;
            t.object = const_cast<Object*>(c.object);
            t.plain = c.richText ? StripRichText(c.text) : c.text;
            if (t.plain.find_first_not_of(" \t\n") == std::string::npos)
                continue;
            // The estimate may be larger than the text's rectangle, which is how overflowing text
            // shows up in the bounds and overlap checks. Clipping comes last because clipped parts
            // are not seen.
            t.box = Visible(EstimatedTextBox(t.plain, c.fontSize, c.rect, c.wordWrap, c.alignment),
                            c.clipped, c.clip);
            if (Empty(t.box) || Hidden(i, t.object, t.box.center()) ||
                Marked(t.object, &LayoutMark::decoration))
                continue;
            texts_.push_back(std::move(t));
        }
    }

    void CollectControls() {
        std::vector<std::pair<Selectable*, WalkNode>> found;
        WalkInDrawOrder([&](const WalkNode& n) {
            // Nearly transparent elements and those that let raycasts through are not expected to
            // take taps, so they are not reported as covered.
            if (n.alpha <= 0.01f || !n.blocksRaycasts)
                return;
            for (auto* s : n.object->GetComponents<Selectable>())
                if (s->enabled())
                    found.emplace_back(s, n);
        });
        for (auto& [s, n] : found) {
            Control c{s, n.object, Visible(n.placement.ScreenRect(), n.clipped, n.clip)};
            // An element that draws nothing, itself or through its children, gives the list's size
            // and is dropped below. Otherwise its first command is the point from which later
            // panels may hide it.
            const std::size_t first = FirstDrawn(c.object);
            if (Empty(c.rect) || first == commands_.size() ||
                Hidden(first, c.object, c.rect.center(), true))
                continue;  // not drawn, or under a panel: neither seen nor reached
            Object* hit = EventSystem::RaycastTop(c.rect.center());
            Component* handler = ControlOf(hit);
            // Being reached is enough here; a control that is not interactable is still kept, so
            // its position and overlaps are checked too.
            if (handler == s) {
                controls_.push_back(c);
                continue;
            }
            // What remains after this is either no hit at all or a handler outside the control,
            // and these two cases give the two messages below.
            if ((hit && !handler) || (handler && Below(handler->object(), c.object)))
                continue;  // under a clear panel, or a control of its own inside it
            if (!Marked(c.object, &LayoutMark::overlay))
                Add(Kind::Covered, c.object, handler ? handler->object() : nullptr,
                    handler ? "its taps go to another control" : "nothing takes its taps");
        }
    }

    // The first draw command of the element or anything below it; the list's size when none.
    std::size_t FirstDrawn(const Object* o) const {
        for (std::size_t i = 0; i < commands_.size(); ++i)
            if (Below(commands_[i].object, o))
                return i;
        return commands_.size();
    }

    // The nearest element above that holds the object: marked as a panel, or with a fill.
    const Object* Container(const Object* o, Rect* rect) const {
        // Starts at the parent, so an element is never its own container. The output rectangle is
        // set only when a container is returned; on an object with both a fill and a mark, the
        // fill's clipped rectangle wins.
        for (const Object* p = o->parent(); p; p = p->parent()) {
            auto fill = fills_.find(p);
            if (fill != fills_.end()) {
                const DrawCommand& c = commands_[fill->second];
                *rect = Visible(c.rect, c.clipped, c.clip);
                return p;
            }
            if (OwnMark(p, &LayoutMark::panel)) {
                *rect = NodeOf(const_cast<Object*>(p)).placement.ScreenRect();
                return p;
            }
        }
        return nullptr;
    }

    void CheckBound(const Object* o, const Rect& r, const char* what) {
        // A rectangle off the screen is reported once and not measured against its panel as well.
        // The overlay mark lifts only the panel rule, so overlays must still fit the screen.
        if (!Inside(r, screen_, options_.tolerance)) {
            Add(Kind::OffScreen, o, nullptr,
                fmt::format("the {} at ({:.0f},{:.0f} {:.0f}x{:.0f}) runs off the screen", what,
                            r.x, r.y, r.width, r.height));
            return;
        }
        if (Marked(o, &LayoutMark::overlay))
            return;
        Rect panel;
        const Object* p = Container(o, &panel);
        if (p && !Inside(r, panel, options_.tolerance))
            Add(Kind::OutsidePanel, o, p,
                fmt::format("the {} at ({:.0f},{:.0f} {:.0f}x{:.0f}) sticks out of ({:.0f},{:.0f} "
                            "{:.0f}x{:.0f})",
                            what, r.x, r.y, r.width, r.height, panel.x, panel.y, panel.width,
                            panel.height));
    }

    void CheckBounds() {
        for (const Text& t : texts_)
            CheckBound(t.object, t.box, "text");
        for (const Control& c : controls_)
            CheckBound(c.object, c.rect, "control");
    }

    void CheckOverlaps() {
        for (std::size_t i = 0; i < texts_.size(); ++i)
            for (std::size_t j = i + 1; j < texts_.size(); ++j) {
                // Texts are kept in drawing order, so b is drawn after a and is the one reported
                // as lying over it. Several texts drawn by one object are not compared with each
                // other.
                const Text &a = texts_[i], &b = texts_[j];
                if (a.object == b.object || Marked(a.object, &LayoutMark::overlay) ||
                    Marked(b.object, &LayoutMark::overlay) ||
                    !Overlap(a.box, b.box, options_.tolerance))
                    continue;
                Add(Kind::TextOverlap, b.object, a.object,
                    fmt::format("\"{}\" lies over \"{}\"", b.plain, a.plain));
            }
        for (std::size_t i = 0; i < controls_.size(); ++i)
            for (std::size_t j = i + 1; j < controls_.size(); ++j) {
                const Control &a = controls_[i], &b = controls_[j];
                // A control of another layer (a dialog over the menu) takes the taps where
                // it lies and leaves the rest of the one below live.
                if (Below(a.object, b.object) || Below(b.object, a.object) ||
                    RootCanvasOf(a.object) != RootCanvasOf(b.object) ||
                    Marked(a.object, &LayoutMark::overlay) ||
                    Marked(b.object, &LayoutMark::overlay) ||
                    !Overlap(a.rect, b.rect, options_.tolerance))
                    continue;
                Add(Kind::ControlOverlap, b.object, a.object,
                    "the two controls lie over each other");
            }
    }

    void CheckContrast() {
        const std::span<const DrawCommand> all(commands_);
        for (const Text& t : texts_) {
            const Rect area = t.box.Intersect(screen_);
            if (Empty(area))
                continue;
            float r = 0, g = 0, b = 0;
            int n = 0;
            // Takes three points along the middle line and averages them, so one spot of a picture
            // does not decide alone. An area from x = 100 with width 200 is sampled at 150, 200
            // and 250.
            for (float fx : {0.25f, 0.5f, 0.75f}) {
                const int x = static_cast<int>(area.x + area.width * fx);
                const int y = static_cast<int>(area.center().y);
                // Paints only the commands before the text, so the pixel shows the background
                // without the text's own colour.
                auto px = PaintDrawList(all.first(t.index), x, y, 1, 1);
                const std::uint8_t* p = px->Pixel(0, 0);
                r += p[0] / 255.0f;
                g += p[1] / 255.0f;
                b += p[2] / 255.0f;
                ++n;
            }
            r /= static_cast<float>(n);
            g /= static_cast<float>(n);
            b /= static_cast<float>(n);
            const Color fg = commands_[t.index].color;
            const float a = std::min(fg.a, 1.0f);
            // Translucent text is judged by the colour it ends up with: black at alpha 0.5 on
            // white is mixed to 0.5 grey before the contrast is taken.
            const float lt = RelativeLuminance(
                {fg.r * a + r * (1 - a), fg.g * a + g * (1 - a), fg.b * a + b * (1 - a), 1});
            const float ratio = Contrast(lt, RelativeLuminance({r, g, b, 1}));
            if (ratio < options_.minContrast)
                Add(Kind::LowContrast, t.object, nullptr,
                    fmt::format("\"{}\" has a contrast of {:.1f}:1 with the fill beneath", t.plain,
                                ratio));
        }
    }

    void CheckBindings() {
        for (const Control& c : controls_)
            if (c.selectable->IsInteractable() && !HasAction(c.selectable) &&
                (dynamic_cast<Button*>(c.selectable) || !Marked(c.object, &LayoutMark::form)))
                Add(Kind::Unbound, c.object, nullptr, "it takes taps but has no action bound");
    }

    bool Live(const Object* o) const {
        return std::any_of(controls_.begin(), controls_.end(),
                           [&](const Control& c) { return c.object == o; });
    }

    void CheckModal(Object* front, const Object* backdrop) {
        // One panel can be found twice, for instance after a backdrop and again by its own mark.
        // The first entry decides, along with the backdrop it carries.
        if (!seenModals_.insert(front).second)
            return;
        bool closes = false, anyChoice = false;
        for (const Control& c : controls_) {
            // A way out must work now: a close button that is disabled for input or has no action
            // bound does not count.
            if (!Below(c.object, front) || !c.selectable->IsInteractable() ||
                !HasAction(c.selectable))
                continue;
            const bool button = dynamic_cast<Button*>(c.selectable) != nullptr;
            anyChoice = anyChoice || button;
            closes = closes || OwnMark(c.object, &LayoutMark::closes) ||
                     (button && ClosesByLook(c.object));
        }
        // A backdrop with a click action counts as a way out, since a tap beside the panel can
        // dismiss it.
        if (backdrop)
            if (auto* b = backdrop->GetComponent<Button>(); b && !b->onClick.Empty())
                closes = true;
        // This replaces the result so far: with the mark, any working button closes the panel, and
        // a bound backdrop alone is no longer enough.
        if (Marked(front, &LayoutMark::closesByChoice))
            closes = anyChoice;
        if (!closes)
            Add(Kind::NoClose, front, nullptr, "the panel has no control that closes it");
    }

    // The element lies on top at its centre: a tap there reaches it or something on it.
    bool OnTop(Object* o) {
        // Cut to the screen first, so that a panel reaching past the edge is probed at the middle
        // of its visible part.
        const Rect r = NodeOf(o).placement.ScreenRect();
        Object* hit = EventSystem::RaycastTop(r.Intersect(screen_).center());
        return hit && Below(hit, o);
    }

    void CheckModals() {
        std::vector<std::pair<Object*, Object*>> modals;  // front, backdrop
        const float screenArea = screen_.width * screen_.height;
        WalkInDrawOrder([&](const WalkNode& n) {
            Object* o = n.object;
            if (n.alpha <= 0.01f)
                return;
            if (o->name() == "ModalBackdrop" && o->parent()) {
                const auto& kids = o->parent()->children();
                // The panel belonging to a backdrop is the next sibling that is active and not
                // destroyed: with the backdrop, an inactive A and an active B, it is B. A backdrop
                // that is the last child has no panel and adds nothing.
                for (std::size_t i = 0; i + 1 < kids.size(); ++i)
                    if (kids[i].get() == o) {
                        for (std::size_t k = i + 1; k < kids.size(); ++k)
                            if (!kids[k]->destroyed() && kids[k]->activeSelf()) {
                                modals.emplace_back(kids[k].get(), o);
                                break;
                            }
                        break;
                    }
                return;
            }
            // An explicit mark is enough by itself; the opacity and size limits below apply only
            // to unmarked views.
            if (OwnMark(o, &LayoutMark::modal)) {
                modals.emplace_back(o, nullptr);
                return;
            }
            if (!o->GetComponent<UIView>())
                return;
            auto fill = fills_.find(o);
            if (fill == fills_.end() || commands_[fill->second].color.a < kCoverAlpha)
                return;
            const Rect r = commands_[fill->second].rect.Intersect(screen_);
            // Only the part on the screen counts. On a 1000x800 screen the limit is 240000, so a
            // fill of 600x500 is treated as a modal and one of 400x500 is not.
            if (r.width * r.height >= kModalShare * screenArea)
                modals.emplace_back(o, nullptr);
        });
        // Runs after the walk, when the list is complete. Panels lying under another one are
        // skipped, as their controls cannot be reached at the moment.
        for (auto& [front, backdrop] : modals)
            if (OnTop(front))
                CheckModal(front, backdrop);
    }

    void CheckNames() {
        for (const Text& t : texts_) {
            // The caption usually sits on a child of the control, so it is compared with both
            // names: "Level2" on a button called "Level2" is reported, but on unrelated objects it
            // is left alone.
            const Selectable* control = t.object->GetComponentInParent<Selectable>();
            const bool name =
                NameLike(t.plain) &&
                (t.plain == t.object->name() || (control && t.plain == control->object()->name()));
            if ((name || IdentifierLike(t.plain)) && !Marked(t.object, &LayoutMark::ownWording))
                Add(Kind::InternalName, t.object, nullptr,
                    fmt::format("the caption \"{}\" is an internal name", t.plain));
        }
    }

    Object* root_;
    // Held by reference, so the options must outlive the Checker; CheckLayout uses it up within
    // one call.
    const LayoutOptions& options_;
    std::vector<DrawCommand> commands_;
    Rect screen_;
    std::map<const Object*, std::size_t> fills_;  // the first fill of each element
    std::vector<Text> texts_;
    std::vector<Control> controls_;
    std::set<const Object*> seenModals_;
    std::vector<LayoutFinding> findings_;
};

}  // namespace

const char* KindName(LayoutFinding::Kind kind) {
    // There is no default case, so a compiler that checks switches over enums can point out a kind
    // without a name. The return at the end covers values outside the enum.
    switch (kind) {
        case Kind::OffScreen:
            return "off-screen";
        case Kind::OutsidePanel:
            return "outside-panel";
        case Kind::TextOverlap:
            return "text-overlap";
        case Kind::ControlOverlap:
            return "control-overlap";
        case Kind::LowContrast:
            return "low-contrast";
        case Kind::Unbound:
            return "unbound";
        case Kind::Covered:
            return "covered";
        case Kind::NoClose:
            return "no-close";
        case Kind::InternalName:
            return "internal-name";
    }
    return "?";
}

std::vector<LayoutFinding> CheckLayout(Object* root, const LayoutOptions& options) {
    return Checker(root, options).Run();
}

std::vector<LayoutFinding> CheckLayout(std::string_view nameOrPath, const LayoutOptions& options) {
    Object* root = Find(nameOrPath);
    // A missing or inactive element is itself a finding; an empty list would look like a passed
    // check.
    if (!root)
        return {{Kind::OffScreen, std::string(nameOrPath), {}, "no such element is shown"}};
    return CheckLayout(root, options);
}

std::string Describe(const std::vector<LayoutFinding>& findings) {
    std::string out;
    for (const auto& f : findings) {
        // A line reads like "covered Menu/Play [Menu/Shade]: its taps go to another control";
        // without findings the text is empty.
        out += fmt::format("{} {}", KindName(f.kind), f.path);
        if (!f.other.empty())
            out += fmt::format(" [{}]", f.other);
        out += fmt::format(": {}\n", f.detail);
    }
    return out;
}

std::string PathOf(const Object* object) {
    // The climb goes from the object to its root, so the names are joined in reverse. Siblings
    // with the same name share one path, and null gives an empty one.
    std::vector<const Object*> chain;
    for (; object; object = object->parent())
        chain.push_back(object);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty())
            path += '/';
        path += (*it)->name();
    }
    return path;
}

Rect EstimatedTextBox(const std::string& plainText, float fontSize, Rect rect, bool wordWrap,
                      TextAnchor alignment) {
    // A space is taken to be as wide as any other character, so one number serves for both words
    // and gaps.
    const float space = kAdvance * fontSize;
    std::vector<float> lines;
    // The loop's limit includes the end of the text, so a closing line break adds an empty last
    // line and an empty text counts as one line of width 0.
    std::size_t start = 0;
    // Each hard line, wrapped at spaces when the rectangle is too narrow.
    while (start <= plainText.size()) {
        std::size_t end = plainText.find('\n', start);
        if (end == std::string::npos)
            end = plainText.size();
        const std::string_view line(plainText.data() + start, end - start);
        float width = 0;
        std::size_t w = 0;
        while (w <= line.size()) {
            std::size_t e = line.find(' ', w);
            if (e == std::string_view::npos)
                e = line.size();
            const float word = static_cast<float>(Characters(line.substr(w, e - w))) * space;
            // At size 20, "Hello big world" in a width of 100 makes 55 + 11 + 33 = 99, which fits;
            // "world" would bring it to 165 and wraps, leaving lines of 99 and 55. The test for
            // width > 0 lets a word wider than the rectangle stand on its line without an empty
            // one before it.
            if (wordWrap && width > 0 && width + space + word > rect.width + 0.5f) {
                lines.push_back(width);
                width = word;
            } else {
                width += (width > 0 ? space : 0) + word;
            }
            w = e + 1;
        }
        lines.push_back(width);
        start = end + 1;
    }
    const float widest = lines.empty() ? 0 : *std::max_element(lines.begin(), lines.end());
    const float height = static_cast<float>(lines.size()) * kLineSkip * fontSize;
    const float hx = HorizontalFraction(alignment);
    const float vy = VerticalFraction(alignment);
    // The fractions share out the free space, which is negative for text that is too big: 165 wide
    // in 100 with a fraction of 0.5 starts 32.5 before the rectangle and sticks out equally on
    // both sides.
    return {rect.x + (rect.width - widest) * hx, rect.y + (rect.height - height) * vy, widest,
            height};
}

}  // namespace engine::ui::testing
