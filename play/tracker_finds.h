#pragma once
// The play scene's find handling: what a hit on an unfound tracker does (counters, both
// halves' markers, the "TRACKERFOUND" event, the partner, the game-log record) and, after
// every hit, the level's completion. It is the level's find handler: the level finds it in
// the scene.
#include "play/tracker_find_handler.h"

class TrackerFinds : public ITrackerFindHandler {
  public:
    void OnTrackerFound(levelobj& level, trackerobj& tracker, const TrackerTap& tap) override;
    void OnTrackerHit(levelobj& level, trackerobj& tracker, const TrackerTap& tap) override;
    int FindCount() const override;

    // The id a find is recorded under: of a pair, the member the level lists (the
    // higher id), so an earlier find is restored when the level is played again.
    static int ListedTrackerId(const levelobj& level, const trackerobj& tracker);
};
