/*
 * Keeps three separate subscriber lists in each scene's component and offers them through static
 * calls. A pointer to member selects the list, so one Add, Remove and Call serve all three. Each
 * list pairs the event's handlers with a table from owner to token, and the two must change
 * together, or a handler could no longer be removed by its owner.
 */
#include "core/screen/screen_resolution_chged.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"

#include <algorithm>

bool ScreenResolutionChged::Notification::Remove(Owner owner) {
    auto it = std::find_if(owners.begin(), owners.end(),
                           [owner](const auto& p) { return p.first == owner; });
    if (it == owners.end())
        return false;
    // The token is read from the entry, so this has to come before the erase, which invalidates
    // the iterator.
    event.Remove(it->second);
    owners.erase(it);
    return true;
}

void ScreenResolutionChged::Notification::Clear() {
    event.Clear();
    owners.clear();
}

bool ScreenResolutionChged::Add(Member which, Owner owner, Handler handler) {
    const auto holders = engine::FindAll<ScreenResolutionChged>();
    if (holders.empty()) {
        engine::Log::Warning("ScreenResolutionChged: no component in the loaded scenes");
        return false;
    }
    // A null owner, or one without an object, gives a null scene instead of a dereference.
    const engine::Scene* scene = owner && owner->object() ? owner->object()->scene() : nullptr;
    auto own = std::find_if(holders.begin(), holders.end(),
                            [scene](auto* h) { return h->object()->scene() == scene; });
    // Holders are known to be non-empty here, so front() is valid when no component shares the
    // owner's scene.
    ScreenResolutionChged* holder = own != holders.end() ? *own : holders.front();
    // Clears the owner from every component, not just the chosen one, as an earlier subscription
    // may sit elsewhere. A handler that is replaced loses its old place and goes to the end.
    Remove(which, owner);
    Notification& n = holder->*which;
    n.owners.emplace_back(owner, n.event.Add(std::move(handler)));
    return true;
}

void ScreenResolutionChged::Remove(Member which, Owner owner) {
    // The owner's own scene is not enough to find the entry, because a subscription may have gone
    // to another scene's component.
    for (auto* holder : engine::FindAll<ScreenResolutionChged>())
        (holder->*which).Remove(owner);
}

void ScreenResolutionChged::Call(Member which) {
    for (auto* holder : engine::FindAll<ScreenResolutionChged>()) {
        const Notification& n = holder->*which;
        if (!n.event.Empty())
            n.event.Raise();
    }
}

bool ScreenResolutionChged::AddEvent(Owner owner, Handler sre) {
    return Add(&ScreenResolutionChged::ScreenResolutionHasChged, owner, std::move(sre));
}

bool ScreenResolutionChged::AddVRCEvent(Owner owner, Handler vrc) {
    return Add(&ScreenResolutionChged::VideoResolutionHasChged, owner, std::move(vrc));
}

bool ScreenResolutionChged::AddBonusEvent(Owner owner, Handler BM) {
    return Add(&ScreenResolutionChged::ShowBonusMessage, owner, std::move(BM));
}

void ScreenResolutionChged::RemoveEvent(Owner owner) {
    Remove(&ScreenResolutionChged::ScreenResolutionHasChged, owner);
}

void ScreenResolutionChged::RemoveVRCEvent(Owner owner) {
    Remove(&ScreenResolutionChged::VideoResolutionHasChged, owner);
}

void ScreenResolutionChged::RemoveBonusEvent(Owner owner) {
    Remove(&ScreenResolutionChged::ShowBonusMessage, owner);
}

void ScreenResolutionChged::CallScreenResolutionHasChgedEvent() {
    Call(&ScreenResolutionChged::ScreenResolutionHasChged);
}

void ScreenResolutionChged::CallVideoResolutionHasChgedEvent() {
    Call(&ScreenResolutionChged::VideoResolutionHasChged);
}

void ScreenResolutionChged::CallBonusEventEvent() {
    Call(&ScreenResolutionChged::ShowBonusMessage);
}

void ScreenResolutionChged::OnDestroy() {
    ScreenResolutionHasChged.Clear();
    VideoResolutionHasChged.Clear();
    ShowBonusMessage.Clear();
}
