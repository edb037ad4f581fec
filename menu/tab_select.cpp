/*
 * Turns Tab and Enter presses into focus moves among the active controls. Update passes the key to
 * HandleHotkeySelect, which rebuilds the sorted list, finds the current selection in it and picks
 * the neighbour to focus or click. LateUpdate stores each frame's selection as the fallback for
 * the next key press.
 */
#include "menu/tab_select.h"

#include "engine/core/input.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace {

// The centre of the screen rectangle, or the world position for a control without one.
engine::Vec2 Position(engine::ui::Selectable* c) {
    auto* rect = c->object()->GetComponent<engine::ui::RectTransform>();
    if (!rect)
        return {c->object()->WorldPosition().x, c->object()->WorldPosition().y};
    const auto r = rect->screenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace

void TabSelect::Update() {
    using engine::Input;
    using engine::Key;
    if (Input::GetKeyDown(Key::Tab))
        HandleHotkeySelect(Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift), true,
                           false);
    if (Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::KeypadEnter))
        HandleHotkeySelect(false, false, true);
}

void TabSelect::LateUpdate() {
    lastSelected_ = engine::ui::EventSystem::selected();
}

// Walks back from index past the entries that should follow control. A larger y is higher on
// screen. With entries at (10,100) and (50,100), a control at (30,100) passes the second, stops at
// the first and gets index 1. Controls at equal positions keep their order of arrival.
int TabSelect::FindSortedIndexForSelectable(int index, engine::ui::Selectable* control) const {
    const engine::Vec2 p = Position(control);
    while (index > 0) {
        const engine::Vec2 before =
            Position(m_orderedSelectables[static_cast<std::size_t>(index - 1)]);
        const bool goesFirst = before.y < p.y || (before.y == p.y && before.x > p.x);
        if (!goesFirst)
            break;
        --index;
    }
    return std::max(0, index);
}

// Rebuilt on each handled key, because the list holds raw pointers and controls come and go
// between presses.
void TabSelect::SortSelectables() {
    m_orderedSelectables.clear();
    for (auto* c : engine::ui::Selectable::AllActive()) {
        const int at =
            FindSortedIndexForSelectable(static_cast<int>(m_orderedSelectables.size()), c);
        m_orderedSelectables.insert(m_orderedSelectables.begin() + at, c);
    }
}

engine::ui::Selectable* TabSelect::FindNextSelectable(int index, bool backward,
                                                      bool wrapAround) const {
    const int n = static_cast<int>(m_orderedSelectables.size());
    // With fewer than two controls there is nowhere to move.
    if (n < 2)
        return nullptr;
    // A selection outside the list starts from its end on the side Tab comes from.
    if (index < 0 || index >= n)
        return m_orderedSelectables[static_cast<std::size_t>(backward ? n - 1 : 0)];
    // With three controls, going forward from index 2 gives 3, which wraps to 0 or, without
    // wrapping, yields null.
    int next = backward ? index - 1 : index + 1;
    if (next < 0 || next >= n) {
        if (!wrapAround)
            return nullptr;
        next = backward ? n - 1 : 0;
    }
    return m_orderedSelectables[static_cast<std::size_t>(next)];
}

void TabSelect::ApplyEnterSelect(engine::ui::Selectable* control) {
    if (!control)
        return;
    // A text field only takes the focus, a button is also clicked, and other kinds of control are
    // left alone.
    if (dynamic_cast<engine::ui::InputField*>(control)) {
        control->Select();
        return;
    }
    if (auto* button = dynamic_cast<engine::ui::Button*>(control)) {
        button->Select();
        button->Click();
    }
}

void TabSelect::SelectFirstSelectable(bool enterSelect) {
    if (m_orderedSelectables.empty())
        return;
    auto* first = m_orderedSelectables.front();
    if (enterSelect)
        ApplyEnterSelect(first);
    else
        first->Select();
}

void TabSelect::HandleHotkeySelect(bool backward, bool wrapAround, bool enterSelect) {
    SortSelectables();
    engine::ui::Selectable* selected = engine::ui::EventSystem::selected();
    if (!selected)
        selected = lastSelected_.get();
    // A selection that is gone or hidden cannot serve as a starting point, so the first control is
    // taken instead.
    if (selected && selected->object()->activeInHierarchy()) {
        auto it = std::find(m_orderedSelectables.begin(), m_orderedSelectables.end(), selected);
        // -1 marks an active selection missing from the list; FindNextSelectable then starts from
        // an end.
        const int index = it == m_orderedSelectables.end()
                              ? -1
                              : static_cast<int>(it - m_orderedSelectables.begin());
        if (!enterSelect) {
            if (auto* next = FindNextSelectable(index, backward, wrapAround))
                next->Select();
        } else if (dynamic_cast<engine::ui::InputField*>(selected)) {
            // Enter does not wrap: from the last field the result is null and ApplyEnterSelect
            // ignores it. Enter on a selection that is not a text field does nothing here.
            ApplyEnterSelect(FindNextSelectable(index, false, false));
        }
        return;
    }
    SelectFirstSelectable(enterSelect);
}
