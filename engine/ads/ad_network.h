#pragma once
// What the game's advert links call on a video-advert network. A network hands out ad units;
// a unit loads one advert at a time and shows it full screen. Every answer is an event,
// raised on the main thread, usually some frames later (a network may never answer at all:
// callers keep their own time-outs).
//
// A shown advert raises opened and started, then either rewarded (a rewarded advert watched
// to its end) or skipped (closed before its end), and finally closed; or failedToShow alone.
#include "engine/core/event.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::ads {

enum class AdFormat { Rewarded, Interstitial };

// What goes with a load: the devices that get test adverts, and extras such as "npa" = "1"
// (no personalised adverts).
struct AdRequest {
    std::vector<std::string> testDevices;
    std::map<std::string, std::string> extras;
};

class AdUnit {
  public:
    virtual ~AdUnit() = default;
    virtual AdFormat format() const = 0;
    virtual const std::string& unitId() const = 0;

    // Asks for an advert; answered by loaded or failedToLoad. A load while one is under way
    // or loaded is ignored.
    virtual void Load(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // Shows the loaded advert; without one, failedToShow.
    virtual void Show() = 0;
    // Who supplied the loaded advert ("" while none is loaded).
    virtual std::string AdapterName() const = 0;

    Event<> loaded;
    Event<const std::string&> failedToLoad;
    Event<> opened;
    Event<> started;
    Event<double, const std::string&> rewarded;  // amount, reward type
    Event<> skipped;
    Event<> closed;
    Event<const std::string&> failedToShow;
    Event<> leftApplication;  // the player followed the click-through link
};

class AdNetwork {
  public:
    virtual ~AdNetwork() = default;
    // Starts the network for the game's application id.
    virtual void Initialise(const std::string& appId, bool testMode) = 0;
    // False when the network cannot run on this platform.
    virtual bool IsSupported() const { return true; }
    virtual std::shared_ptr<AdUnit> CreateUnit(AdFormat format, const std::string& unitId) = 0;
};

}  // namespace engine::ads
