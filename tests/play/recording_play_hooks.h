#pragma once
// Recording stand-ins for the play scene's marker table and find handling. Like the real
// ones they are behaviours in a scene, where the level finds them.
#include "engine/core/object.h"
#include "engine/testing/harness.h"
#include "play/found_marker_placer.h"
#include "play/level_obj.h"
#include "play/tracker_find_handler.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace playtest {

// A headless engine with one empty scene, made by the first Add, for the stand-ins.
class HookScene {
  public:
    template <typename T>
    T& Add() {
        if (!h_) {
            h_.emplace();
            h_->Register("Play hooks", [](engine::Scene&) {});
            h_->LoadScene("Play hooks");
        }
        return *engine::Object::Create("Hooks")->AddComponent<T>();
    }
    // Ends the engine (and with it the stand-ins).
    void Close() { h_.reset(); }

  private:
    std::optional<engine::testing::Harness> h_;
};

class RecordingPlacer : public IFoundMarkerPlacer {
  public:
    struct Placement {
        int trackid, section;
        HDRect rect;
        bool BackOnScreen;
    };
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
