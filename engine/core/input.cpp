/*
 * Turns queued input events into the state that one frame reads. Callers append events through the
 * queueing methods, and BeginFrame clears the one-frame values, applies the batch in order and
 * raises pointer events as it goes. The getters only read the resulting InputState, which they
 * share through S(). Nothing here locks, so queueing, BeginFrame and reading belong on one thread.
 */
#include "engine/core/input.h"
#include "engine/core/class_state.h"

#include <algorithm>
#include <array>
#include <map>

namespace engine {
namespace {

struct PointerState {
    Vec2 position, delta;
    TouchPhase phase = TouchPhase::Began;
    bool down = false;
};

struct InputState {
    // `queued` is applied by the next BeginFrame; `later` moves into `queued` at that point and so
    // is applied one frame after it.
    std::vector<InputEvent> queued, later;
    // An entry exists from pointer down until the frame after its up or cancel. A mouse that moves
    // with no button down has none and only updates `mouse`.
    std::map<int, PointerState> pointers;  // fingers and the mouse
    std::vector<int> endedFingers;
    Vec2 mouse;
    bool mouseDown = false, mousePressed = false, mouseReleased = false;
    // `held` lasts from down to up, while `pressed` and `released` last one frame. Key::Count
    // sizes the arrays and is not a valid index.
    std::array<bool, static_cast<int>(Key::Count)> held{}, pressed{}, released{};
    float scroll = 0;
    std::string text;
    std::map<int, bool> overUI;
    Event<const InputEvent&> pointerEvents;
};

InputState& S() {
    static InputState s;
    return s;
}

int K(Key k) {
    return static_cast<int>(k);
}

InputEvent Ev(InputEvent::Kind kind, int pointer = -1, Vec2 pos = {}) {
    InputEvent e;
    e.kind = kind;
    e.pointer = pointer;
    e.position = pos;
    return e;
}

}  // namespace

// A finger that ended this frame still counts, since its entry stays until the next BeginFrame;
// otherwise nobody could see its Ended phase.
int Input::touchCount() {
    int n = 0;
    for (auto& [id, p] : S().pointers)
        if (id >= 0)
            ++n;
    return n;
}

// The index follows ascending finger ids, not the order of touching: with fingers 0 and 2 present,
// index 1 is finger 2. Indices shift when a finger leaves, so follow a touch by fingerId. An index
// out of range gives a default Touch, which also has id 0 and phase Began.
Touch Input::GetTouch(int index) {
    int n = 0;
    for (auto& [id, p] : S().pointers) {
        if (id < 0)
            continue;
        if (n++ == index)
            return Touch{id, p.position, p.delta, p.phase};
    }
    return Touch{};
}

Vec2 Input::mousePosition() {
    return S().mouse;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && S().mouseDown;
}
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && S().mousePressed;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && S().mouseReleased;
}
bool Input::GetKey(Key key) {
    return S().held[K(key)];
}
bool Input::GetKeyDown(Key key) {
    return S().pressed[K(key)];
}
bool Input::GetKeyUp(Key key) {
    return S().released[K(key)];
}

// Opposite arrows held together cancel out to 0, and an unknown name also gives 0.
float Input::GetAxis(std::string_view name) {
    auto& s = S();
    if (name == "Mouse ScrollWheel")
        return s.scroll;
    if (name == "Horizontal")
        return (s.held[K(Key::Right)] ? 1.f : 0.f) - (s.held[K(Key::Left)] ? 1.f : 0.f);
    if (name == "Vertical")
        return (s.held[K(Key::Up)] ? 1.f : 0.f) - (s.held[K(Key::Down)] ? 1.f : 0.f);
    return 0;
}

const std::string& Input::inputString() {
    return S().text;
}

void Input::Queue(InputEvent e) {
    S().queued.push_back(std::move(e));
}

void Input::PointerDown(int pointer, Vec2 pos) {
    Queue(Ev(InputEvent::Kind::PointerDown, pointer, pos));
}
void Input::PointerMove(int pointer, Vec2 pos) {
    Queue(Ev(InputEvent::Kind::PointerMove, pointer, pos));
}
void Input::PointerUp(int pointer, Vec2 pos) {
    Queue(Ev(InputEvent::Kind::PointerUp, pointer, pos));
}

void Input::KeyDown(Key key) {
    InputEvent e = Ev(InputEvent::Kind::KeyDown);
    e.key = key;
    Queue(e);
}

void Input::KeyUp(Key key) {
    InputEvent e = Ev(InputEvent::Kind::KeyUp);
    e.key = key;
    Queue(e);
}

// The release goes to `later` because a down and an up in one batch would leave GetKey false for
// the whole frame. This way one frame sees the key held and the next sees it released.
void Input::PressKey(Key key) {
    KeyDown(key);
    InputEvent e = Ev(InputEvent::Kind::KeyUp);
    e.key = key;
    S().later.push_back(e);
}

void Input::TypeText(std::string text) {
    InputEvent e = Ev(InputEvent::Kind::Text);
    e.text = std::move(text);
    Queue(e);
}

void Input::Scroll(float steps) {
    InputEvent e = Ev(InputEvent::Kind::Scroll);
    e.amount = steps;
    Queue(e);
}

Event<const InputEvent&>& Input::pointerEvents() {
    return S().pointerEvents;
}

void Input::SetPointerOverUI(int pointer, bool over) {
    S().overUI[pointer] = over;
}

// A pointer that nobody has claimed reads as false, and asking does not create an entry.
bool Input::PointerOverUI(int pointer) {
    auto it = S().overUI.find(pointer);
    return it != S().overUI.end() && it->second;
}

void Input::BeginFrame() {
    auto& s = S();
    // Last frame's ended fingers go; the rest become stationary until they move.
    for (int id : s.endedFingers) {
        // Removal waits until now so that the frame of the release could still read the final
        // phase and whether the pointer was over the interface.
        s.pointers.erase(id);
        s.overUI.erase(id);
    }
    s.endedFingers.clear();
    for (auto& [id, p] : s.pointers) {
        p.phase = TouchPhase::Stationary;
        p.delta = {};
    }
    s.mousePressed = s.mouseReleased = false;
    s.pressed.fill(false);
    s.released.fill(false);
    s.scroll = 0;
    s.text.clear();

    // The batch is taken out before any listener runs, so events queued by a listener wait for the
    // next frame instead of growing the list being walked.
    auto events = std::move(s.queued);
    s.queued = std::move(s.later);
    s.later.clear();
    using Kd = InputEvent::Kind;
    for (auto& e : events) {
        switch (e.kind) {
            case Kd::PointerDown: {
                auto& p = s.pointers[e.pointer];
                p = PointerState{e.position, {}, TouchPhase::Began, true};
                if (e.pointer == kMouse) {
                    s.mouse = e.position;
                    s.mouseDown = s.mousePressed = true;
                }
                break;
            }
            case Kd::PointerMove: {
                if (e.pointer == kMouse)
                    s.mouse = e.position;
                auto it = s.pointers.find(e.pointer);
                if (it != s.pointers.end()) {
                    // Deltas add up over the batch: moves from x 10 to 14 and then to 20 give a
                    // delta of 10 for the frame.
                    it->second.delta = it->second.delta + (e.position - it->second.position);
                    it->second.position = e.position;
                    // A finger that lands and moves in the same batch keeps Began, so its first
                    // frame is not missed; the delta still shows the movement.
                    if (it->second.phase != TouchPhase::Began)
                        it->second.phase = TouchPhase::Moved;
                }
                break;
            }
            case Kd::PointerUp:
            case Kd::PointerCancel: {
                auto it = s.pointers.find(e.pointer);
                if (it != s.pointers.end()) {
                    // An up event can carry a new position, so the last stretch of movement counts
                    // too.
                    it->second.delta = it->second.delta + (e.position - it->second.position);
                    it->second.position = e.position;
                    it->second.phase =
                        e.kind == Kd::PointerUp ? TouchPhase::Ended : TouchPhase::Canceled;
                    it->second.down = false;
                    s.endedFingers.push_back(e.pointer);
                }
                // Outside the entry check: a mouse up with no matching down still reports a
                // release. A cancelled mouse pointer reads as released as well.
                if (e.pointer == kMouse) {
                    s.mouse = e.position;
                    s.mouseDown = false;
                    s.mouseReleased = true;
                }
                break;
            }
            case Kd::KeyDown:
                // Repeated downs of a held key do not count as new presses, so GetKeyDown is true
                // once per press. In the same way, an up without a down reports no release.
                if (!s.held[K(e.key)])
                    s.pressed[K(e.key)] = true;
                s.held[K(e.key)] = true;
                break;
            case Kd::KeyUp:
                if (s.held[K(e.key)])
                    s.released[K(e.key)] = true;
                s.held[K(e.key)] = false;
                break;
            case Kd::Scroll:
                s.scroll += e.amount;
                break;
            case Kd::Text:
                s.text += e.text;
                break;
        }
        // Raised after the event has changed the state, so a listener reading Input sees this
        // event applied but not the later ones of the batch. Key, scroll and text events are not
        // raised.
        if (e.kind == Kd::PointerDown || e.kind == Kd::PointerMove || e.kind == Kd::PointerUp ||
            e.kind == Kd::PointerCancel)
            s.pointerEvents.Raise(e);
    }
}

void Input::Reset() {
    // This replaces the event object too, so listeners are dropped and must be added again.
    S() = InputState{};
}

namespace {
// The variable exists for its initialiser, which registers Reset while the program's statics are
// set up.
const bool registered = ClassState::Register(&Input::Reset, ClassState::Scope::Engine);
}  // namespace

}  // namespace engine
