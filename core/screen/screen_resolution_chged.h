#pragma once
// Three program-wide notifications without data: the screen's resolution changed (the play
// scene's video is prepared), the video resolution changed (the settings chose another
// quality, the video cache was cleared), and a bonus difference was found.
//
// The lists live in the ScreenResolutionChged components of the scenes, not in one
// class-wide list: a subscription is held by the component of the subscriber's own scene (or,
// when that scene has none, by the first one found, the active scene's first); unloading a
// scene drops only the subscriptions its component holds; raising reaches the subscribers of
// every loaded component. So an object of a scene that stays loaded keeps its subscription
// when another scene goes.
//
// A subscriber is known by its owner, the subscribing component: adding again under the same
// owner replaces the handler, so it is held once however often it is added; removing by the
// owner takes it out wherever it is.
#include "engine/core/behaviour.h"
#include "engine/core/event.h"

#include <functional>
#include <utility>
#include <vector>

class ScreenResolutionChged : public engine::Behaviour {
  public:
    using Handler = std::function<void()>;
    using Owner = const engine::Component*;

    // False (nothing added, a warning logged) when no scene holds the component.
    static bool AddEvent(Owner owner, Handler sre);
    static bool AddVRCEvent(Owner owner, Handler vrc);
    static bool AddBonusEvent(Owner owner, Handler BM);
    static void RemoveEvent(Owner owner);
    static void RemoveVRCEvent(Owner owner);
    static void RemoveBonusEvent(Owner owner);

    // Calls the handlers in the order they were added (component by component).
    static void CallScreenResolutionHasChgedEvent();
    static void CallVideoResolutionHasChgedEvent();
    static void CallBonusEventEvent();

    // Subscribers held by this component, per notification.
    std::size_t ScreenResolutionCount() const { return ScreenResolutionHasChged.event.Count(); }
    std::size_t VideoResolutionCount() const { return VideoResolutionHasChged.event.Count(); }
    std::size_t BonusCount() const { return ShowBonusMessage.event.Count(); }

    // Empties this component's three lists.
    void OnDestroy() override;

  private:
    struct Notification {
        engine::Event<> event;
        std::vector<std::pair<Owner, engine::EventToken>> owners;
        bool Remove(Owner owner);
        void Clear();
    };
    using Member = Notification ScreenResolutionChged::*;

    static bool Add(Member which, Owner owner, Handler handler);
    static void Remove(Member which, Owner owner);
    static void Call(Member which);

    Notification ScreenResolutionHasChged;
    Notification VideoResolutionHasChged;
    Notification ShowBonusMessage;
};
