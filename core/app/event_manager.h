#pragma once
// The event bus: objects that do not know each other react to named events that carry no
// data ("ORIENTCHANGE", "REDRAWGRID", "PROGRESSBAREVENT", "LEVELCLOSE", "LEVELCLOSEUNZOOM",
// "TRACKERFOUND"). The bus is a component placed in each scene that uses it; the first one
// found in the current scene serves, and its table lives as long as that component.
//
// std::function cannot be compared, so a listener is known by a key: its owner and a name,
// or its owner and member function. Stopping removes every copy added under that key.
#include "engine/core/behaviour.h"
#include "engine/core/event.h"

#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

class EventManager : public engine::Behaviour {
  public:
    using Listener = std::function<void()>;

    // The game's events; callers may also pass the literal names.
    static constexpr std::string_view ORIENTCHANGE = "ORIENTCHANGE";
    static constexpr std::string_view REDRAWGRID = "REDRAWGRID";
    static constexpr std::string_view PROGRESSBAREVENT = "PROGRESSBAREVENT";
    static constexpr std::string_view LEVELCLOSE = "LEVELCLOSE";
    static constexpr std::string_view LEVELCLOSEUNZOOM = "LEVELCLOSEUNZOOM";
    static constexpr std::string_view TRACKERFOUND = "TRACKERFOUND";

    // Who a callback belongs to. Two adds with equal keys are copies of one listener.
    struct ListenerKey {
        const void* owner = nullptr;
        std::string name;
        bool operator==(const ListenerKey&) const = default;

        // The key of a member function of an object: equal for the same object and method.
        template <typename T>
        static ListenerKey Of(const T* owner, void (T::*method)()) {
            std::string bytes(sizeof(method), '\0');
            std::memcpy(bytes.data(), &method, sizeof(method));
            return {owner, std::string(typeid(T).name()) + ':' + bytes};
        }
    };

    // The instance in use: the held one, else the first EventManager of the current scene
    // (initialised). Null, with a warning logged, when the scene has none.
    static EventManager* instance();
    // Creates the empty event table when the held instance has none.
    static void Init();

    // Adds the listener to the named event (created when new). False when there is no bus.
    static bool StartListening(std::string_view eventName, ListenerKey key, Listener listener);
    template <typename T>
    static bool StartListening(std::string_view eventName, T* owner, void (T::*method)()) {
        return StartListening(eventName, ListenerKey::Of<T>(owner, method),
                              [owner, method] { (owner->*method)(); });
    }

    // Removes every copy added under the key. Without a held instance it does nothing (no
    // lookup), so objects destroyed while a scene unloads stay quiet.
    static void StopListening(std::string_view eventName, const ListenerKey& key);
    template <typename T>
    static void StopListening(std::string_view eventName, T* owner, void (T::*method)()) {
        StopListening(eventName, ListenerKey::Of<T>(owner, method));
    }

    // Enters the name with no listeners when it is new; a known name keeps its listeners.
    static bool ResetListening(std::string_view eventName);

    // Calls every listener of the event at once, in the order they were added; an unknown
    // name does nothing. `delay` has no effect (every caller passes 0). False without a bus.
    static bool TriggerEvent(std::string_view eventName, float delay = 0);

  private:
    struct NamedEvent {
        engine::Event<> event;
        std::vector<std::pair<engine::EventToken, ListenerKey>> keys;
    };

    // The instance in use, or none.
    static inline engine::Ref<EventManager> eventManager;
    std::optional<std::map<std::string, NamedEvent, std::less<>>> eventDictionary;
};
