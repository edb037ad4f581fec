/*
 * Each handler goes on one event of the ad unit, and the token that event returns is kept at a
 * fixed index. Reset gives each token back to the event it came from, so the index order in
 * Subscribe and Reset must stay the same. The unit is held weakly, so a subscription does not keep
 * it alive.
 */
#include "account/ads/ad_unit_subscription.h"

namespace {

template <typename E, typename F>
engine::EventToken AddIf(E& event, const F& handler) {
    // Token 0 marks an event that got no handler.
    return handler ? event.Add(handler) : 0;
}

}  // namespace

void AdUnitSubscription::Subscribe(const std::shared_ptr<engine::ads::AdUnit>& unit,
                                   const Handlers& h) {
    Reset();
    if (!unit)
        return;
    unit_ = unit;
    auto& u = *unit;
    tokens_[0] = AddIf(u.loaded, h.loaded);
    tokens_[1] = AddIf(u.failedToLoad, h.failedToLoad);
    tokens_[2] = AddIf(u.opened, h.opened);
    tokens_[3] = AddIf(u.started, h.started);
    tokens_[4] = AddIf(u.rewarded, h.rewarded);
    tokens_[5] = AddIf(u.skipped, h.skipped);
    tokens_[6] = AddIf(u.closed, h.closed);
    tokens_[7] = AddIf(u.failedToShow, h.failedToShow);
    tokens_[8] = AddIf(u.leftApplication, h.leftApplication);
}

void AdUnitSubscription::Reset() {
    // A unit that is already gone took its events with it, which leaves only the tokens to clear.
    if (auto unit = unit_.lock()) {
        auto& u = *unit;
        u.loaded.Remove(tokens_[0]);
        u.failedToLoad.Remove(tokens_[1]);
        u.opened.Remove(tokens_[2]);
        u.started.Remove(tokens_[3]);
        u.rewarded.Remove(tokens_[4]);
        u.skipped.Remove(tokens_[5]);
        u.closed.Remove(tokens_[6]);
        u.failedToShow.Remove(tokens_[7]);
        u.leftApplication.Remove(tokens_[8]);
    }
    unit_.reset();
    for (auto& t : tokens_)
        t = 0;
}
