#pragma once
// The shared pool of icon textures that App::_Temp_ImagePool holds, keyed by icon code. The
// menu implements it (FIFOCachingPool); the interface sits here so that the sign-in, which
// records the pool's size when the player leaves during start-up, needs no menu header.
#include <memory>
#include <string>

namespace engine {
class Texture;
}

class IPool {
  public:
    virtual ~IPool() = default;
    virtual int CurrentCount() const = 0;
    // Null when the key is not held.
    virtual std::shared_ptr<engine::Texture> Get(const std::string& key) const = 0;
    virtual void Put(const std::string& key, std::shared_ptr<engine::Texture> value) = 0;
    virtual void Clear() = 0;
    virtual void Remove(const std::string& key) = 0;
};
