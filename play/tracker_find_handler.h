#pragma once
// What happens when a tap hits a tracker. The hit test belongs to the level model; the
// consequences of a find (counters, markers, sound, event, game-log record, level end)
// belong to the play scene, whose behaviour of this kind is found with
// engine::FindFirst<ITrackerFindHandler>().
//
// With none in the scene the level still keeps its own state right: a new find marks the
// tracker and its partner found (levelobj::MarkTrackerFound), and the found-marker drawing
// counts the found trackers itself.
#include "engine/core/behaviour.h"

struct levelobj;
struct trackerobj;
struct MagnGlProperties;

// One tap as the hit test saw it, in the tapped half's own track-screen coordinates.
struct TrackerTap {
    int frame = 0;
    int xoffset = 0, yoffset = 0;
    int x = 0, y = 0;
    bool mirror = false;
    int section = 0;
    bool magnused = false;
    const MagnGlProperties* magnprops = nullptr;
};

class ITrackerFindHandler : public engine::Behaviour {
  public:
    // A hit on a tracker not found yet. The handler does the whole find, including marking
    // the tracker and its partner found (levelobj::MarkTrackerFound does that part).
    virtual void OnTrackerFound(levelobj& level, trackerobj& tracker, const TrackerTap& tap) = 0;
    // After every hit, new find or earlier one: the completion test.
    virtual void OnTrackerHit(levelobj& /*level*/, trackerobj& /*tracker*/,
                              const TrackerTap& /*tap*/) {}
    // The finds so far, bonus included; found markers are positioned only after the first.
    virtual int FindCount() const = 0;
};
