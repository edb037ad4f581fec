/*
 * Drives the interface from tests: elements are found by path, and taps go to screen positions
 * through EventSystem, so whatever lies on top receives them. Most helpers resolve the path, tap a
 * point and then compare what was hit or the control's state with what was asked. A failed lookup
 * comes back as false, null, an empty text or an off-screen point.
 */
#include "engine/ui/testing.h"

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

#include <algorithm>

namespace engine::ui::testing {
namespace {

Object* Descend(Object* from, std::string_view rest) {
    if (rest.empty())
        return from;
    auto slash = rest.find('/');
    auto part = rest.substr(0, slash);
    auto next = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    // Tries each child of that name in turn: when the first "Buttons" has no "OK" below it, the
    // search goes on in the next "Buttons".
    for (auto& k : from->children()) {
        if (k->destroyed() || k->name() != part)
            continue;
        if (Object* found = Descend(k.get(), next))
            return found;
    }
    return nullptr;
}

}  // namespace

Component* ControlOf(Object* o) {
    for (; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get());
                h && !c->destroyed() && c->enabled() && h->HandlesPress())
                return c.get();
    return nullptr;
}

Object* Find(std::string_view path, bool includeInactive) {
    auto slash = path.find('/');
    auto first = path.substr(0, slash);
    auto rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    Object* found = nullptr;
    World::Get().VisitObjects(
        [&](Object* o) {
            if (o->name() != first)
                return false;
            // An object with the right first name but without the rest of the path does not end
            // the search; later objects of that name get their turn.
            Object* hit = Descend(o, rest);
            if (hit && (includeInactive || hit->activeInHierarchy()))
                found = hit;
            return found != nullptr;
        },
        !includeInactive);
    return found;
}

std::string TextOf(std::string_view path) {
    Object* o = Find(path, true);
    if (!o)
        return {};
    auto* label = o->GetComponentInChildren<Label>();
    return label ? label->PlainText() : std::string{};
}

Vec2 ScreenCenter(std::string_view path) {
    Object* o = Find(path, true);
    if (!o)
        return {-1, -1};
    auto* r = o->GetComponent<RectTransform>();
    return r ? r->screenRect().center() : Vec2{-1, -1};
}

bool Press(std::string_view path) {
    Object* o = Find(path);
    Component* control = ControlOf(o);
    if (!o || !control)
        return false;
    // The path may name a label inside a button, since ControlOf climbs to the button. The result
    // compares who got the tap, so a covering element makes it false.
    return EventSystem::Tap(ScreenCenter(path)) == control->object();
}

bool SetInputText(std::string_view path, const std::string& text) {
    auto* field = FindComponent<InputField>(path);
    if (!field)
        return false;
    EventSystem::Tap(ScreenCenter(path));
    if (!field->isFocused())
        return false;
    field->SetText(text);
    // Passes the field's own text, so listeners get what the field holds after SetText, and they
    // run while the edit is still open.
    field->onSubmit.Raise(field->text());
    field->DeactivateInputField();
    return true;
}

bool PickDropdown(std::string_view path, int index) {
    auto* d = FindComponent<Dropdown>(path);
    if (!d || index < 0 || index >= static_cast<int>(d->options.size()))
        return false;
    if (!d->IsExpanded() && !Press(path))
        return false;
    Object* list = d->list();
    if (!list)
        return false;
    // Entries are found by this exact name: index 2 with the text "Blue" needs a child called
    // "Item 2: Blue".
    const std::string item = "Item " + std::to_string(index) + ": " + d->options[index].text;
    Object* entry = list->FindChild(item);
    auto* r = entry ? entry->GetComponent<RectTransform>() : nullptr;
    if (!r)
        return false;
    return EventSystem::Tap(r->screenRect().center()) == entry;
}

bool PickDropdown(std::string_view path, std::string_view optionText) {
    auto* d = FindComponent<Dropdown>(path);
    if (!d)
        return false;
    // The first option with this text is picked when several share it.
    for (int i = 0; i < static_cast<int>(d->options.size()); ++i)
        if (d->options[i].text == optionText)
            return PickDropdown(path, i);
    return false;
}

bool MoveSlider(std::string_view path, float value) {
    auto* s = FindComponent<Slider>(path);
    if (!s)
        return false;
    RectTransform* area = nullptr;
    if (auto* h = s->handleRect.get(); h && h->object()->parent())
        area = h->object()->parent()->GetComponent<RectTransform>();
    if (!area)
        area = s->object()->GetComponent<RectTransform>();
    const float span = s->maxValue() - s->minValue();
    // Inverts what the slider does with a pointer: in a range of 0 to 10 the value 3 lies at 0.3
    // of the length, or at 0.7 for a reversed direction. The area is also chosen as the slider
    // chooses it, and both must change together.
    float n = span != 0 ? std::clamp((value - s->minValue()) / span, 0.0f, 1.0f) : 0.0f;
    using D = Slider::Direction;
    if (s->direction == D::RightToLeft || s->direction == D::TopToBottom)
        n = 1 - n;
    const Rect r = area->screenRect();
    const bool vertical = s->direction == D::BottomToTop || s->direction == D::TopToBottom;
    const Vec2 at =
        vertical ? Vec2{r.center().x, r.y + r.height * n} : Vec2{r.x + r.width * n, r.center().y};
    Object* hit = EventSystem::RaycastTop(at);
    // Checked before tapping, so a press never goes to some other control lying over that point.
    if (ControlOf(hit) != s)
        return false;
    EventSystem::Tap(at);
    return s->IsInteractable();
}

bool SetToggle(std::string_view path, bool on) {
    auto* t = FindComponent<Toggle>(path);
    if (!t)
        return false;
    if (t->isOn() != on)
        Press(path);
    return t->isOn() == on;
}

std::vector<DrawCommand> Drawn(std::string_view name) {
    std::vector<DrawCommand> out;
    for (auto& c : CollectDrawList())
        if (c.name == name)
            out.push_back(std::move(c));
    return out;
}

}  // namespace engine::ui::testing
