#pragma once
// Where the tracker drawing puts the found-difference markers. The level model positions
// the markers but does not own them: the play scene's marker table is this behaviour, found
// in the scene with engine::FindFirst<IFoundMarkerPlacer>(), so the level and the geometry
// never include the scene's marker classes. With none in the scene the placements are
// dropped, which is what a level without a play scene (tools, tests) wants.
#include "engine/core/behaviour.h"
#include "play/hd_rect.h"

class IFoundMarkerPlacer : public engine::Behaviour {
  public:
    // Puts the marker of (trackid, sectionno) on the HD rectangle of its half; BackOnScreen
    // tells that the tracker was not drawn at the previous redraw of that half.
    virtual void SetHDRect(int trackid, int sectionno, const HDRect& position,
                           bool BackOnScreen) = 0;
    // Shows or hides that marker; called for every used tracker of a half on each redraw.
    virtual void SetMarkerActive(int trackid, int sectionno, bool active) = 0;
};
