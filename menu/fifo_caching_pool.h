#pragma once
// The shared pool of icon textures (App::_Temp_ImagePool), keyed by icon code, that keeps
// the grid's icons across scrolling and scenes. First in, first out: at capacity the oldest
// key makes room, and its texture goes to the destroyer. Textures are shared, so a cell that
// still shows an evicted texture keeps it until it shows another one.
#include "core/ui/image_pool.h"
#include "engine/gfx/texture.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

class FIFOCachingPool : public IPool {
  public:
    using ObjectDestroyer =
        std::function<void(const std::string& key, const std::shared_ptr<engine::Texture>&)>;

    FIFOCachingPool(int capacity, ObjectDestroyer objectDestroyer);

    int Capacity;

    int CurrentCount() const override { return static_cast<int>(_Keys.size()); }
    std::shared_ptr<engine::Texture> Get(const std::string& key) const override;
    // A key already held keeps its place in the order and takes the new value.
    void Put(const std::string& key, std::shared_ptr<engine::Texture> value) override;
    // Every held texture to the destroyer, then empty.
    void Clear() override;
    // Out of the map and the order; the destroyer is not called.
    void Remove(const std::string& key) override;

  private:
    std::deque<std::string> _Keys;
    std::map<std::string, std::shared_ptr<engine::Texture>> _Cache;
    ObjectDestroyer _ObjectDestroyer;
};
