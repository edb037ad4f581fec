// scr: the tap test. A tap on the video finds the differences under it or is a miss; a
// player locked by the tap penalty only misses.
#include "play/draw_objects.h"
#include "play/game_log.h"
#include "play/scr.h"
#include "play/tap_location.h"

#include <cmath>

void scr::HandleButtonDown(engine::Vec2 ScreenClickLoc, bool MagnGlassUsed,
                           const MagnGlProperties* MgGlProp) {
    GameLog* gl = App::GL.get();
    // Only a level that is playing takes taps: none while loading, none after its end.
    if (!gl || gl->finished || !level || Initialised != GMProgressStatus::Finished)
        return;
    const float clicktime = static_cast<float>(gl->CurrentGameSeconds());
    const engine::Vec2 hd = DrawObjects::ConvertScreentoHD(ScreenClickLoc);
    if (!std::isfinite(hd.x) || !std::isfinite(hd.y))
        return;
    const HalfPoint half = HDPointToHalf(*level, hd);
    // Outside the picture (above, below, or in a side margin): no hit and no miss.
    if (half.y < 0 || half.y > level->trackscrheight || half.x < 0 || half.x > level->trackscrwidth)
        return;
    const int section = half.section;
    const int slot = CPS.TwoPlayer && section == 1 ? 1 : 0;
    const int frame = CurrentFrameNo;
    const bool locked =
        gl->PlayerTapPenalise[static_cast<std::size_t>(slot)] && CPS.UseTapPenalty();
    if (!locked &&
        level->checktrackers(frame, 0, 0, static_cast<int>(half.x), static_cast<int>(half.y),
                             half.mirror, section, MagnGlassUsed, MgGlProp))
        return;
    // A miss is placed relative to the scene's own motion, so its marker moves with it.
    const float x0 = level->GetTrackerX(0, frame, false);
    const float y0 = level->GetTrackerY(0, frame);
    gl->AddGameClickMissedEvent(-1, clicktime, frame, static_cast<int>(hd.x - x0),
                                static_cast<int>(hd.y - y0), section, MagnGlassUsed, false,
                                MgGlProp, static_cast<int>(hd.x), static_cast<int>(hd.y));
}
