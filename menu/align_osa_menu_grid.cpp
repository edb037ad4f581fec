/*
 * Moves one rectangle's top edge to another's bottom edge, once at start and again on each
 * orientation event. Nothing moves while either rectangle or the parent is missing.
 */
#include "menu/align_osa_menu_grid.h"

#include "core/app/event_manager.h"

void AlignOSAMenuGrid::Start() {
    // Unsubscribing first leaves a single registration if Start runs again.
    EventManager::StopListening(EventManager::ORIENTCHANGE, this, &AlignOSAMenuGrid::Align);
    EventManager::StartListening(EventManager::ORIENTCHANGE, this, &AlignOSAMenuGrid::Align);
    Align();
}

void AlignOSAMenuGrid::OnDestroy() {
    EventManager::StopListening(EventManager::ORIENTCHANGE, this, &AlignOSAMenuGrid::Align);
}

void AlignOSAMenuGrid::Align() {
    auto* dest = DestRT.get();
    auto* source = SourceRT.get();
    if (!dest || !source || !dest->object()->parent())
        return;
    auto* parent = dest->object()->parent()->GetComponent<engine::ui::RectTransform>();
    if (!parent)
        return;
    // The header's bottom-right corner in the parent's units, against the parent's top edge.
    const engine::Vec2 corner = source->screenCorners()[3];
    const engine::Vec2 local = parent->ScreenToLocal(corner);
    // With the parent's top at 400 and the corner at 300, this gives -100.
    const float top = local.y - parent->rect().yMax();
    dest->SetOffsetMax({dest->offsetMax().x, top});
    dest->SetOffsetMin({0, 0});
}
