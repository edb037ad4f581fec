/*
 * Turns pointer events into calls on the handlers under them. Down finds the press and drag
 * handlers and stores them as a Press under the pointer's id, Move uses it to start and continue a
 * drag, and Up removes it and decides whether there was a click. Handlers run inside Guard and may
 * destroy components, so the Refs are read again between calls. Tap sends a synthetic pointer down
 * the same path.
 */
#include "engine/ui/event_system.h"

#include "engine/core/class_state.h"
#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/selectable.h"
#include "engine/ui/walk.h"

#include <exception>
#include <map>

namespace engine::ui {
namespace {

// The two handlers may differ, as with a button inside a scrolling area, and either may be null.
struct Press {
    Ref<Component> press, drag;
    Vec2 pressPosition, last;
    bool eligibleForClick = true, dragging = false;
};

struct EventState {
    std::map<int, Press> pointers;
    Ref<Selectable> selected;
    float dragThreshold = 10;
    Object* lastClicked = nullptr;
};

EventState& S() {
    static EventState s;
    return s;
}

PointerHandler* AsHandler(Component* c) {
    return c ? dynamic_cast<PointerHandler*>(c) : nullptr;
}

// The nearest handler at or above the hit object that takes presses (or drags).
Component* FindHandler(Object* hit, bool drag) {
    // Climbing the parents lets a hit on a button's text reach the button. On one object the first
    // matching component wins.
    for (Object* o = hit; o; o = o->parent()) {
        for (auto& c : o->components()) {
            if (c->destroyed() || !c->enabled())
                continue;
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && (drag ? h->HandlesDrag() : h->HandlesPress()))
                return c.get();
        }
    }
    return nullptr;
}

// Control code runs inside the engine's input phase: keep its failures there.
template <typename F>
void Guard(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error("interface event failed: {}", e.what());
    } catch (...) {
        Log::Error("interface event failed");
    }
}

// The delta is measured from p.last, so this must run before p.last is updated: last (10, 5) and
// position (14, 5) give (4, 0).
PointerEventData Data(int pointer, const Press& p, Vec2 pos) {
    return {pointer, pos, p.pressPosition, pos - p.last};
}

void Down(int pointer, Vec2 pos, bool report) {
    Object* hit = EventSystem::RaycastTop(pos);
    if (report)
        Input::SetPointerOverUI(pointer, hit != nullptr);
    Press p;
    p.pressPosition = p.last = pos;
    p.press = FindHandler(hit, false);
    p.drag = FindHandler(hit, true);
    auto* sel = dynamic_cast<Selectable*>(p.press.get());
    // Pressing empty space or a control that is not interactable clears the selection.
    EventSystem::SetSelected(sel && sel->IsInteractable() ? sel : nullptr);
    // Stored before the handler runs, and replaces any press still held under this id.
    S().pointers[pointer] = p;
    if (auto* h = AsHandler(p.press.get()))
        Guard([&] { h->OnPointerDown(Data(pointer, p, pos)); });
}

void Move(int pointer, Vec2 pos, bool report) {
    auto it = S().pointers.find(pointer);
    // No press is held for this pointer, so only the hover flag needs updating.
    if (it == S().pointers.end()) {
        if (report)
            Input::SetPointerOverUI(pointer, EventSystem::RaycastTop(pos) != nullptr);
        return;
    }
    Press& p = it->second;
    PointerEventData data = Data(pointer, p, pos);
    p.last = pos;
    auto* drag = AsHandler(p.drag.get());
    if (!drag)
        return;
    // At the default threshold of 10, a move of (6, 8) from the press point is just enough.
    if (!p.dragging && (pos - p.pressPosition).Length() >= S().dragThreshold) {
        p.dragging = true;
        // Dragging a different component, such as the area around a button, cancels the click; a
        // component that takes both keeps it.
        if (p.drag.get() != p.press.get())
            p.eligibleForClick = false;
        Guard([&] { drag->OnBeginDrag(data); });
    }
    // Tested again because OnBeginDrag may have destroyed the component.
    if (p.dragging && p.drag)
        Guard([&] { drag->OnDrag(data); });
}

void Up(int pointer, Vec2 pos, bool cancel, bool report) {
    auto it = S().pointers.find(pointer);
    if (it == S().pointers.end())
        return;
    // Copied and erased before any handler runs, so an event raised from a handler does not find
    // this press again.
    Press p = it->second;
    S().pointers.erase(it);
    Object* hit = EventSystem::RaycastTop(pos);
    if (report && hit)
        Input::SetPointerOverUI(pointer, true);
    PointerEventData data = Data(pointer, p, pos);
    if (auto* h = AsHandler(p.press.get()))
        Guard([&] { h->OnPointerUp(data); });
    // A click needs the release to resolve to the handler that was pressed, so releasing on
    // another child of the same button still counts.
    if (!cancel && p.eligibleForClick && p.press && FindHandler(hit, false) == p.press.get()) {
        if (auto* h = AsHandler(p.press.get())) {
            auto* sel = dynamic_cast<Selectable*>(p.press.get());
            // Recorded before the click, which may destroy the component. A control that is not
            // interactable is not reported by Tap but still gets OnPointerClick, so it has to
            // check for itself, as Dropdown does.
            if (!sel || sel->IsInteractable())
                S().lastClicked = p.press->object();
            Guard([&] { h->OnPointerClick(data); });
        }
    }
    if (p.dragging)
        if (auto* d = AsHandler(p.drag.get()))
            Guard([&] { d->OnEndDrag(data); });
}

}  // namespace

Object* EventSystem::RaycastTop(Vec2 screen) {
    Object* top = nullptr;
    // The walk goes to its end and the last match wins, since what is drawn later lies on top.
    WalkInDrawOrder([&](const WalkNode& n) {
        if (!n.blocksRaycasts || (n.clipped && !n.clip.Contains(screen)))
            return;
        for (auto* g : n.object->GetComponents<Graphic>()) {
            if (!g->enabled() || !g->raycastTarget)
                continue;
            if (n.placement.ScreenRect().Contains(screen)) {
                top = n.object;
                break;
            }
        }
    });
    return top;
}

Selectable* EventSystem::selected() {
    return S().selected.get();
}

void EventSystem::SetSelected(Selectable* selectable) {
    Selectable* before = S().selected.get();
    if (before == selectable)
        return;
    // Stored before the callbacks, so a nested SetSelected from OnDeselect works on the new state;
    // the test below then skips OnSelect if the selection has moved on.
    S().selected = selectable;
    if (before)
        Guard([&] { before->OnDeselect(); });
    if (selectable && S().selected.get() == selectable)
        Guard([&] { selectable->OnSelect(); });
}

void EventSystem::Dispatch(const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::PointerDown:
            Down(e.pointer, e.position, true);
            break;
        case K::PointerMove:
            Move(e.pointer, e.position, true);
            break;
        case K::PointerUp:
            Up(e.pointer, e.position, false, true);
            break;
        case K::PointerCancel:
            Up(e.pointer, e.position, true, true);
            break;
        default:
            break;
    }
}

Object* EventSystem::Tap(Vec2 screen) {
    // Cleared before, so an earlier click is not returned, and again afterwards, so the raw
    // pointer is not kept.
    S().lastClicked = nullptr;
    Down(kSyntheticPointer, screen, false);
    Up(kSyntheticPointer, screen, false, false);
    Object* clicked = S().lastClicked;
    S().lastClicked = nullptr;
    return clicked;
}

float EventSystem::dragThreshold() {
    return S().dragThreshold;
}

void EventSystem::SetDragThreshold(float pixels) {
    S().dragThreshold = pixels;
}

// Held presses are dropped without OnPointerUp or OnEndDrag, and the drag threshold returns to 10.
void EventSystem::Reset() {
    S() = EventState{};
}

namespace {
// Exists for its initialiser, which registers Reset during static initialisation.
const bool registered = ClassState::Register(&EventSystem::Reset, ClassState::Scope::Engine);
}  // namespace

}  // namespace engine::ui
