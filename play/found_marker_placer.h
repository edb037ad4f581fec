#pragma once
// Where the tracker drawing puts the found-difference markers. The level model positions
// the markers but does not own them: the play scene's marker table implements this and
// registers itself when it starts (and registers null when it is destroyed), so the level
// and the geometry never include the scene's marker classes. With nothing registered the
// placements are dropped, which is what a level without a play scene (tools, tests) wants.
#include "play/hd_rect.h"

class IFoundMarkerPlacer {
  public:
    virtual ~IFoundMarkerPlacer() = default;

    // Puts the marker of (trackid, sectionno) on the HD rectangle of its half; BackOnScreen
    // tells that the tracker was not drawn at the previous redraw of that half.
    virtual void SetHDRect(int trackid, int sectionno, const HDRect& position,
                           bool BackOnScreen) = 0;
    // Shows or hides that marker; called for every used tracker of a half on each redraw.
    virtual void SetMarkerActive(int trackid, int sectionno, bool active) = 0;

    // The placer in use, or null. The registrant keeps it alive until it registers null.
    static void Register(IFoundMarkerPlacer* placer) { current_ = placer; }
    static IFoundMarkerPlacer* Current() { return current_; }

  private:
    static inline IFoundMarkerPlacer* current_ = nullptr;
};
