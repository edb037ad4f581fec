#pragma once
// The handlers a link puts on one ad unit, removed together: before they are put on again
// (so each is on exactly once) and when the link goes (so a late answer finds no link).
#include "engine/ads/ad_network.h"

#include <functional>
#include <memory>
#include <string>

class AdUnitSubscription {
  public:
    // Empty handlers are not added.
    struct Handlers {
        std::function<void()> loaded;
        std::function<void(const std::string&)> failedToLoad;
        std::function<void()> opened;
        std::function<void()> started;
        std::function<void(double, const std::string&)> rewarded;
        std::function<void()> skipped;
        std::function<void()> closed;
        std::function<void(const std::string&)> failedToShow;
        std::function<void()> leftApplication;
    };

    AdUnitSubscription() = default;
    ~AdUnitSubscription() { Reset(); }
    AdUnitSubscription(const AdUnitSubscription&) = delete;
    AdUnitSubscription& operator=(const AdUnitSubscription&) = delete;

    void Subscribe(const std::shared_ptr<engine::ads::AdUnit>& unit, const Handlers& handlers);
    void Reset();

  private:
    std::weak_ptr<engine::ads::AdUnit> unit_;
    engine::EventToken tokens_[9] = {};
};
