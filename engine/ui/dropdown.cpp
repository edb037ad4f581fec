/*
 * Opens the options as a list of buttons under the root canvas and closes it again. Show builds
 * the blocker and the list anew each time, Hide destroys both, and the weak pointers to them are
 * the only record of being open. Value changes by index go through Set, which clamps, updates the
 * caption and then notifies.
 */
#include "engine/ui/dropdown.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <exception>

namespace engine::ui {
namespace {

// Closes its dropdown when the player taps anywhere outside the open list.
class DropdownBlocker : public Component, public PointerHandler {
  public:
    Ref<Dropdown> owner;
    void OnPointerClick(const PointerEventData&) override {
        if (auto* d = owner.get())
            d->Hide();
    }
};

// Hidden first, because a destroyed object may linger until the frame's end. The pointer is
// cleared, so a second call does nothing.
void Drop(std::weak_ptr<Object>& weak) {
    if (auto o = weak.lock(); o && !o->destroyed()) {
        o->SetActive(false);
        Destroy(o.get());
    }
    weak.reset();
}

}  // namespace

void Dropdown::SetValue(int index) {
    Set(index, true);
}

void Dropdown::SetValueWithoutNotify(int index) {
    Set(index, false);
}

void Dropdown::Set(int index, bool notify) {
    // With three options 7 becomes 2 and -1 becomes 0; with none the index is 0.
    index = options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    const bool changed = index != value_;
    value_ = index;
    // Done even when the index is unchanged, as the option's text may differ, and before the
    // listeners run, so they see the new caption.
    RefreshShownValue();
    if (changed && notify) {
        // A listener's exception is logged here, so an item's click handler still goes on to Hide.
        try {
            onValueChanged.Raise(index);
        } catch (const std::exception& e) {
            Log::Error("dropdown '{}' listener failed: {}", object()->name(), e.what());
        }
    }
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts)
        options.push_back({t, nullptr});
    RefreshShownValue();
}

// Resets the choice without raising onValueChanged.
void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (auto* c = captionText.get())
        c->text =
            value_ >= 0 && value_ < static_cast<int>(options.size()) ? options[value_].text : "";
}

bool Dropdown::IsExpanded() const {
    auto o = list_.lock();
    return o && !o->destroyed() && o->activeSelf();
}

Object* Dropdown::list() const {
    return IsExpanded() ? list_.lock().get() : nullptr;
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable())
        return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

// The list hangs under the root canvas, not under this object, so it would stay on screen if not
// closed here.
void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

void Dropdown::Show() {
    if (IsExpanded() || !IsInteractable() || options.empty())
        return;
    Canvas* canvas = RootCanvasOf(object());
    auto* self = object()->GetComponent<RectTransform>();
    if (!canvas || !self)
        return;
    Object* root = canvas->object();

    // Created before the list, so that the list lies above it and receives its own taps.
    Object* blocker = Object::Create("Blocker", root);
    RectOf(blocker)->Stretch();
    // Invisible, but needed: EventSystem::RaycastTop hits only objects that have a Graphic.
    blocker->AddComponent<Image>()->color = {0, 0, 0, 0};
    blocker->AddComponent<DropdownBlocker>()->owner = this;
    blocker_ = blocker->weak_from_this();

    // Below the dropdown, or above it when there is no room below.
    const Rect at = self->canvasRect();
    const float height = itemHeight * static_cast<float>(options.size());
    // Three items of 40 need 120 units: with the dropdown's bottom edge at 100 the list would
    // start at -20, so it is put on the top edge instead.
    const float y = at.y - height >= 0 ? at.y - height : at.yMax();
    Object* list = Object::Create("Dropdown List", root);
    auto* lr = RectOf(list);
    lr->anchorMin = lr->anchorMax = lr->pivot = {0, 0};
    lr->sizeDelta = {at.width, height};
    lr->SetAnchoredPosition({at.x, y});
    list->AddComponent<Image>()->color = listColor;
    list_ = list->weak_from_this();

    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        Object* item = Object::Create("Item " + std::to_string(i) + ": " + options[i].text, list);
        auto* ir = RectOf(item);
        ir->anchorMin = {0, 1};
        ir->anchorMax = {1, 1};
        ir->pivot = {0.5f, 1};
        ir->sizeDelta = {0, itemHeight};
        // Items hang from the list's top edge: item 2 at height 40 sits at -80.
        ir->SetAnchoredPosition({0, -itemHeight * static_cast<float>(i)});
        auto* bg = item->AddComponent<Image>();
        bg->color = i == value_ ? selectedItemColor : itemColor;
        bg->texture = options[i].image;
        auto* button = item->AddComponent<Button>();
        // The list is outside the dropdown's own object and may outlast it, so the weak pointer is
        // tested before this is used.
        button->onClick.Add([this, i, weak = weak_from_this()] {
            if (weak.expired())
                return;
            // Picking the option already chosen raises no event but still closes the list.
            SetValue(i);
            Hide();
        });
        Object* text = Object::Create("Item Label", item);
        RectOf(text)->Stretch({10, 0}, {-10, 0});
        auto* label = text->AddComponent<Label>();
        label->text = options[i].text;
        label->fontSize = itemFontSize;
        label->color = itemTextColor;
        label->alignment = TextAnchor::MiddleLeft;
    }
}

void Dropdown::Hide() {
    Drop(list_);
    Drop(blocker_);
}

}  // namespace engine::ui
