/*
 * Plays out the test's script as queued answers. Load and Show record the call, copy what they
 * need from the script and queue a closure on the network; Deliver runs the queue, from a posted
 * main-thread task or directly from the test. Closures hold their unit weakly, so answers for a
 * released unit are dropped.
 */
#include "engine/ads/scripted_ad_network.h"

#include "engine/core/main_thread.h"

#include <utility>

namespace engine::ads {

class ScriptedAdUnit : public AdUnit, public std::enable_shared_from_this<ScriptedAdUnit> {
  public:
    ScriptedAdUnit(std::weak_ptr<ScriptedAdNetwork> network, AdFormat format, std::string unitId)
        : network_(std::move(network)), format_(format), unitId_(std::move(unitId)) {}

    AdFormat format() const override { return format_; }
    const std::string& unitId() const override { return unitId_; }
    bool IsLoaded() const override { return loaded_; }
    // Empty again as soon as Show is called, since that clears loaded_.
    std::string AdapterName() const override { return loaded_ ? adapter_ : ""; }

    void Load(const AdRequest& request) override {
        auto network = network_.lock();
        if (!network)
            return;
        // Recorded before the check below, so repeated loads that are ignored still show up in
        // calls and requests.
        network->calls.push_back("Load " + unitId_);
        network->requests.push_back(request);
        if (loading_ || loaded_)
            return;
        loading_ = true;
        // Copied now, so a script changed before delivery affects later loads but not this one.
        const ScriptedFill fill = network->script.fill;
        const std::string adapter = network->script.adapter;
        // loading_ stays true here, so further loads of this unit are recorded and then ignored.
        if (fill == ScriptedFill::NeverAnswers)
            return;
        Answer([fill, adapter](ScriptedAdUnit& u) {
            // Cleared before the event, so a handler may load again; that answer waits for a later
            // Deliver.
            u.loading_ = false;
            if (fill == ScriptedFill::NoFill || fill == ScriptedFill::LoadError) {
                u.failedToLoad.Raise(fill == ScriptedFill::NoFill ? "No fill" : "Load error");
                return;
            }
            u.loaded_ = true;
            u.adapter_ = adapter;
            u.loaded.Raise();
        });
    }

    void Show() override {
        auto network = network_.lock();
        if (!network)
            return;
        network->calls.push_back("Show " + unitId_);
        if (!loaded_) {
            Answer([](ScriptedAdUnit& u) { u.failedToShow.Raise("No advert loaded"); });
            return;
        }
        // A load is used up by one show, even one that is scripted to fail or never open. A second
        // Show without a new load answers "No advert loaded".
        loaded_ = false;
        const auto script = network->script;
        switch (script.fill) {
            case ScriptedFill::NeverOpens:
                return;
            case ScriptedFill::ShowError:
                Answer([](ScriptedAdUnit& u) { u.failedToShow.Raise("Show error"); });
                return;
            // The load-only outcomes also land here when the script was changed after the load,
            // and then play as a full watch.
            default:
                break;
        }
        const bool early = script.fill == ScriptedFill::ClosedEarly;
        const bool hangs = script.fill == ScriptedFill::NeverCloses;
        Answer([script, early, hangs](ScriptedAdUnit& u) {
            u.opened.Raise();
            u.started.Raise();
            if (hangs)
                return;
            if (early)
                u.skipped.Raise();
            else if (u.format_ == AdFormat::Rewarded)
                u.rewarded.Raise(script.rewardAmount, script.rewardType);
            u.closed.Raise();
        });
    }

  private:
    void Answer(std::function<void(ScriptedAdUnit&)> answer) {
        auto network = network_.lock();
        if (!network)
            return;
        network->Queue([weak = weak_from_this(), answer = std::move(answer)] {
            if (auto unit = weak.lock())
                answer(*unit);
        });
    }

    std::weak_ptr<ScriptedAdNetwork> network_;
    AdFormat format_;
    std::string unitId_;
    std::string adapter_;
    bool loading_ = false;
    bool loaded_ = false;
};

void ScriptedAdNetwork::Initialise(const std::string& appId, bool testMode_) {
    calls.push_back("Initialise " + appId);
    initialised = true;
    testMode = testMode_;
}

std::shared_ptr<AdUnit> ScriptedAdNetwork::CreateUnit(AdFormat format, const std::string& unitId) {
    return std::make_shared<ScriptedAdUnit>(weak_from_this(), format, unitId);
}

// Posts one delivery for each answer, but the first to run empties the queue, and the rest find
// nothing to do. A test that calls Deliver itself likewise leaves only empty deliveries behind.
void ScriptedAdNetwork::Queue(std::function<void()> answer) {
    pending_.push_back(std::move(answer));
    // As a network's callbacks: on the main thread, at the next frame.
    MainThread::Post([weak = weak_from_this()] {
        if (auto network = weak.lock())
            network->Deliver();
    });
}

void ScriptedAdNetwork::Deliver() {
    // The queue is swapped out first, because answers may queue more while the loop runs; those go
    // into the fresh vector and cannot disturb the iteration.
    auto now = std::exchange(pending_, {});
    for (auto& answer : now)
        answer();
}

int ScriptedAdNetwork::CallCount(const std::string& prefix) const {
    int n = 0;
    for (const auto& c : calls)
        if (c.rfind(prefix, 0) == 0)
            ++n;
    return n;
}

}  // namespace engine::ads
