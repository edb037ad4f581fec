#pragma once
// A network for tests: what each load and show answers is set by the test, and the answers
// arrive as a real network's callbacks do, on a later frame (or at once through Deliver()).
// It records what it was asked, so tests see the unit ids and request extras the links used.
#include "engine/ads/ad_network.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::ads {

enum class ScriptedFill {
    Fills,         // loads; a show is watched to the end
    NoFill,        // a load fails with "No fill"
    LoadError,     // a load fails with "Load error"
    ShowError,     // loads; a show fails with "Show error"
    ClosedEarly,   // loads; a show is closed before its end (skipped, no reward)
    NeverAnswers,  // a load is never answered
    NeverOpens,    // loads; a show is never answered
    NeverCloses,   // loads; a show opens and starts and then is never answered
};

class ScriptedAdNetwork : public AdNetwork, public std::enable_shared_from_this<ScriptedAdNetwork> {
  public:
    struct Script {
        ScriptedFill fill = ScriptedFill::Fills;
        std::string adapter = "ScriptedPublisher";
        double rewardAmount = 1;
        std::string rewardType = "coins";
        bool supported = true;
    };
    // Applies to every unit, read at each load and show.
    Script script;

    // What the network was asked, in order: "Initialise <app id>", "Load <unit id>",
    // "Show <unit id>".
    std::vector<std::string> calls;
    std::vector<AdRequest> requests;
    bool initialised = false;
    bool testMode = false;

    void Initialise(const std::string& appId, bool testMode) override;
    bool IsSupported() const override { return script.supported; }
    std::shared_ptr<AdUnit> CreateUnit(AdFormat format, const std::string& unitId) override;

    // Raises every answer queued so far (answers queue more answers for a later call).
    void Deliver();
    int Pending() const { return static_cast<int>(pending_.size()); }
    int CallCount(const std::string& prefix) const;

  private:
    friend class ScriptedAdUnit;
    void Queue(std::function<void()> answer);
    std::vector<std::function<void()>> pending_;
};

}  // namespace engine::ads
