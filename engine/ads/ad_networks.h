#pragma once
// Which network each advert link talks to, by the link's name ("Unity", "AdMob", ...). The
// program installs its maker at start-up; tests install scripted networks. Without a maker
// every link gets a network that never has an advert.
#include "engine/ads/ad_network.h"

#include <functional>
#include <memory>
#include <string>

namespace engine::ads {

class AdNetworks {
  public:
    using Maker = std::function<std::shared_ptr<AdNetwork>(const std::string& linkName)>;

    // Never null.
    static std::shared_ptr<AdNetwork> Make(const std::string& linkName);
    static void SetMaker(Maker maker);
    static void ResetClassState();
};

}  // namespace engine::ads
