/*
 * Keeps textures in a map for lookup and their keys in a deque for age, and the two must change
 * together. Put evicts from the front of the deque and adds at its back; Get leaves the order
 * alone, so use does not prolong a texture's stay.
 */
#include "menu/fifo_caching_pool.h"

#include <algorithm>

// A capacity below 1 becomes 1, so Put has room for the texture it is given.
FIFOCachingPool::FIFOCachingPool(int capacity, ObjectDestroyer objectDestroyer)
    : Capacity(std::max(1, capacity)), _ObjectDestroyer(std::move(objectDestroyer)) {}

std::shared_ptr<engine::Texture> FIFOCachingPool::Get(const std::string& key) const {
    auto it = _Cache.find(key);
    return it == _Cache.end() ? nullptr : it->second;
}

void FIFOCachingPool::Put(const std::string& key, std::shared_ptr<engine::Texture> value) {
    if (auto it = _Cache.find(key); it != _Cache.end()) {
        if (it->second != value && it->second && _ObjectDestroyer)
            _ObjectDestroyer(key, it->second);
        it->second = std::move(value);
        return;
    }
    while (CurrentCount() >= Capacity && !_Keys.empty()) {
        const std::string oldest = _Keys.front();
        _Keys.pop_front();
        auto it = _Cache.find(oldest);
        if (it == _Cache.end())
            continue;
        // The entry leaves the map before the destroyer runs, so a destroyer that looks into the
        // pool no longer finds it.
        auto texture = std::move(it->second);
        _Cache.erase(it);
        if (texture && _ObjectDestroyer)
            _ObjectDestroyer(oldest, texture);
    }
    _Keys.push_back(key);
    _Cache[key] = std::move(value);
}

void FIFOCachingPool::Clear() {
    auto cache = std::move(_Cache);
    _Cache.clear();
    _Keys.clear();
    if (_ObjectDestroyer)
        for (auto& [key, texture] : cache)
            if (texture)
                _ObjectDestroyer(key, texture);
}

void FIFOCachingPool::Remove(const std::string& key) {
    if (_Cache.erase(key) == 0)
        return;
    _Keys.erase(std::remove(_Keys.begin(), _Keys.end(), key), _Keys.end());
}
