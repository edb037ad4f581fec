#pragma once
// Recording stand-ins for the play scene's marker table and find handling, registered for
// the lifetime of the object.
#include "play/found_marker_placer.h"
#include "play/level_obj.h"
#include "play/tracker_find_handler.h"

#include <map>
#include <utility>
#include <vector>

namespace playtest {

class RecordingPlacer : public IFoundMarkerPlacer {
  public:
    struct Placement {
        int trackid, section;
        HDRect rect;
        bool BackOnScreen;
    };
    RecordingPlacer() { Register(this); }
    ~RecordingPlacer() override { Register(nullptr); }

    void SetHDRect(int trackid, int sectionno, const HDRect& position, bool BackOnScreen) override {
        placements.push_back({trackid, sectionno, position, BackOnScreen});
    }
    void SetMarkerActive(int trackid, int sectionno, bool active) override {
        activeCalls++;
        active_[{trackid, sectionno}] = active;
    }

    bool Active(int trackid, int section) const {
        const auto it = active_.find({trackid, section});
        return it != active_.end() && it->second;
    }
    const Placement* Find(int trackid, int section) const {
        for (const auto& p : placements)
            if (p.trackid == trackid && p.section == section)
                return &p;
        return nullptr;
    }
    void Clear() {
        placements.clear();
        active_.clear();
        activeCalls = 0;
    }

    std::vector<Placement> placements;
    int activeCalls = 0;

  private:
    std::map<std::pair<int, int>, bool> active_;
};

class RecordingFinds : public ITrackerFindHandler {
  public:
    RecordingFinds() { Register(this); }
    ~RecordingFinds() override { Register(nullptr); }

    void OnTrackerFound(levelobj& level, trackerobj& tracker, const TrackerTap& tap) override {
        found.push_back(tracker.trackid);
        taps.push_back(tap);
        level.MarkTrackerFound(tracker.trackid);
    }
    void OnTrackerHit(levelobj&, trackerobj& tracker, const TrackerTap&) override {
        hits.push_back(tracker.trackid);
    }
    int FindCount() const override { return static_cast<int>(found.size()); }

    std::vector<int> found, hits;
    std::vector<TrackerTap> taps;
};

}  // namespace playtest
