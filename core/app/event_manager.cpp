/*
 * Keeps, for each event name, the callbacks to raise and a parallel list pairing each callback's
 * token with its listener key. Adding, resetting and raising find the bus on demand, while
 * stopping uses only the one already held. The two lists must change together, since the token is
 * the only link from a key to its callback.
 */
#include "core/app/event_manager.h"

#include "engine/core/log.h"

#include <algorithm>

EventManager* EventManager::instance() {
    if (!eventManager) {
        eventManager = engine::FindFirst<EventManager>();
        if (!eventManager) {
            engine::Log::Error(
                "There needs to be one active EventManager script on a GameObject in your "
                "scene.");
            return nullptr;
        }
        Init();
    }
    return eventManager.get();
}

void EventManager::Init() {
    // An existing table is left alone, so calling this again loses no listeners.
    if (EventManager* bus = eventManager.get(); bus && !bus->eventDictionary)
        bus->eventDictionary.emplace();
}

bool EventManager::StartListening(std::string_view eventName, ListenerKey key, Listener listener) {
    EventManager* bus = instance();
    if (!bus)
        return false;
    auto& table = *bus->eventDictionary;
    auto it = table.find(eventName);
    if (it == table.end())
        it = table.emplace(std::string(eventName), NamedEvent{}).first;
    // Equal keys are not merged: adding the same listener twice makes it run twice per event.
    engine::EventToken token = it->second.event.Add(std::move(listener));
    it->second.keys.emplace_back(token, std::move(key));
    return true;
}

void EventManager::StopListening(std::string_view eventName, const ListenerKey& key) {
    EventManager* bus = eventManager.get();
    if (!bus || !bus->eventDictionary)
        return;
    auto it = bus->eventDictionary->find(eventName);
    if (it == bus->eventDictionary->end())
        return;
    NamedEvent& named = it->second;
    // The test also does the removal, dropping the callback in the same pass as its key. The event
    // name stays in the table.
    std::erase_if(named.keys, [&](const auto& entry) {
        if (!(entry.second == key))
            return false;
        named.event.Remove(entry.first);
        return true;
    });
}

bool EventManager::ResetListening(std::string_view eventName) {
    EventManager* bus = instance();
    if (!bus)
        return false;
    auto& table = *bus->eventDictionary;
    if (table.find(eventName) == table.end())
        table.emplace(std::string(eventName), NamedEvent{});
    return true;
}

bool EventManager::TriggerEvent(std::string_view eventName, float /*delay*/) {
    EventManager* bus = instance();
    if (!bus)
        return false;
    auto& table = *bus->eventDictionary;
    auto it = table.find(eventName);
    if (it != table.end())
        it->second.event.Raise();
    return true;
}
