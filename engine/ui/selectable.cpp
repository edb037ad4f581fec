/*
 * Answers whether a control takes input now and keeps the selection in EventSystem, not in the
 * control itself. Because EventSystem holds one selected pointer, selecting a control replaces the
 * previous one, and disabling the selected control clears it.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled())
        return false;
    for (const Object* o = object(); o; o = o->parent()) {
        bool stop = false;
        for (auto* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled())
                continue;
            if (!g->interactable)
                return false;
            // The group's own flag was already checked; ignoring parents skips only the objects
            // higher up, while the remaining groups on this object still count.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop)
            break;
    }
    return true;
}

void Selectable::Select() {
    EventSystem::SetSelected(this);
}

bool Selectable::IsSelected() const {
    return EventSystem::selected() == this;
}

std::vector<Selectable*> Selectable::AllActive() {
    std::vector<Selectable*> out;
    for (auto* s : FindAll<Selectable>())
        if (s->isActiveAndEnabled())
            out.push_back(s);
    return out;
}

void Selectable::OnDisable() {
    if (IsSelected())
        EventSystem::SetSelected(nullptr);
}

}  // namespace engine::ui
