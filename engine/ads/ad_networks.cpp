/*
 * Asks the installed maker for a link's network and falls back to a scripted one set to NoFill
 * when there is no maker or it returns null.
 */
#include "engine/ads/ad_networks.h"

#include "engine/ads/scripted_ad_network.h"

namespace engine::ads {
namespace {

// Being local to the function, the maker is constructed on first use, even during static start-up.
AdNetworks::Maker& CurrentMaker() {
    static AdNetworks::Maker maker;
    return maker;
}

}  // namespace

std::shared_ptr<AdNetwork> AdNetworks::Make(const std::string& linkName) {
    if (auto& maker = CurrentMaker()) {
        if (auto network = maker(linkName))
            return network;
    }
    auto empty = std::make_shared<ScriptedAdNetwork>();
    empty->script.fill = ScriptedFill::NoFill;
    return empty;
}

void AdNetworks::SetMaker(Maker maker) {
    CurrentMaker() = std::move(maker);
}

void AdNetworks::ResetClassState() {
    CurrentMaker() = nullptr;
}

}  // namespace engine::ads
