/*
 * Decides where a tracker shows, whether a tap hits it and when its box is drawn. Positions come
 * from the level by tracker id and frame, and a hit or a drawing first needs a position in the
 * picture with a corner of the box on the track screen. A hit goes to the scene's find handler, or
 * straight to the level if there is none. Drawing remembers, separately for each half, whether the
 * box was drawn last time.
 */
#include "play/tracker_obj.h"

#include "engine/core/class_state.h"
#include "play/draw_objects.h"
#include "play/kept_lookup.h"
#include "play/level_obj.h"
#include "play/tracker_find_handler.h"

#include <algorithm>

namespace {

bool InPicture(float x, float y) {
    return x != trackerobj::OffScreen && y != trackerobj::OffScreen;
}

// An empty type, "a" and "b" pass whatever is requested; other types must match exactly.
bool TypePasses(const std::string& type, const std::string& requested) {
    return type.empty() || type == "a" || type == "b" || type == requested;
}

}  // namespace

// True when at least one corner lies strictly inside, so a box 40 wide centred at x -10 still
// counts through its right edge at 10. The screen's height comes before its width in the
// parameters.
bool trackerobj::IsRectonScreen(float x, float y, float w, float h, float screenheight,
                                float screenwidth) {
    const float hw = w / 2, hh = h / 2;
    auto inside = [&](float cx, float cy) {
        return cx > 0 && cx < screenwidth && cy > 0 && cy < screenheight;
    };
    return inside(x - hw, y - hh) || inside(x + hw, y - hh) || inside(x - hw, y + hh) ||
           inside(x + hw, y + hh);
}

bool trackerobj::IsTrackerOnScreen(const levelobj& level, int frame) const {
    const float x = level.GetTrackerX(trackid, frame, false);
    const float y = level.GetTrackerY(trackid, frame);
    return InPicture(x, y) &&
           IsRectonScreen(x, y, static_cast<float>(Width), static_cast<float>(Height),
                          level.trackscrheight, level.trackscrwidth);
}

bool trackerobj::checktracker(levelobj& level, int frame, int trackid_, int xoffset, int yoffset,
                              int x, int y, bool mirror, int section, bool magnused,
                              const MagnGlProperties* magnprops) {
    const float cx = level.GetTrackerX(trackid_, frame, mirror);
    const float cy = level.GetTrackerY(trackid_, frame);
    if (!InPicture(cx, cy) ||
        !IsRectonScreen(cx, cy, static_cast<float>(Width), static_cast<float>(Height),
                        level.trackscrheight, level.trackscrwidth))
        return false;

    // The box is clamped to the half, so a box partly off screen is hit only where it shows.
    const float tw = level.trackscrwidth, th = level.trackscrheight;
    const float halfW = static_cast<float>(Width / 2), halfH = static_cast<float>(Height / 2);
    // On a half 600 wide, a centre at 590 with half-width 20 gives 570 to 600 instead of 610.
    // Without the limit, a tap just past the edge, in the other half, could hit.
    const float left = std::max(0.0f, std::min(tw, cx - halfW));
    const float right = std::max(0.0f, std::min(tw, cx + halfW));
    const float top = std::max(0.0f, std::min(th, cy - halfH));
    const float bottom = std::max(0.0f, std::min(th, cy + halfH));
    const float tx = static_cast<float>(x), ty = static_cast<float>(y);
    const float ox = static_cast<float>(xoffset), oy = static_cast<float>(yoffset);
    if (!(left + ox <= tx && tx <= right + ox && top + oy <= ty && ty <= bottom + oy))
        return false;

    const TrackerTap tap{frame, xoffset, yoffset, x, y, mirror, section, magnused, magnprops};
    static engine::Ref<ITrackerFindHandler> kept = engine::ClassWide(kept);
    ITrackerFindHandler* handler = FindKept(kept);
    // Only a new find is handed on as found, but OnTrackerHit runs for repeated hits too and must
    // come second, so that the completion test sees the new find.
    if (!IsFound()) {
        if (handler)
            handler->OnTrackerFound(level, *this, tap);
        else
            level.MarkTrackerFound(trackid_);
    }
    if (handler)
        handler->OnTrackerHit(level, *this, tap);
    return true;
}

bool trackerobj::drawtracker(const levelobj& level, int frame, float xoffset, float yoffset,
                             bool mirror, const std::string& trackertypereq, int section,
                             bool cheat) {
    const float x = level.GetTrackerX(trackid, frame, mirror);
    const float y = level.GetTrackerY(trackid, frame);
    const bool draw = InPicture(x, y) &&
                      IsRectonScreen(x, y, static_cast<float>(Width), static_cast<float>(Height),
                                     level.trackscrheight, level.trackscrwidth) &&
                      (cheat || TypePasses(trackertype, trackertypereq));
    // A reference into the per-half flags: the old value tells GUIDrawRect whether the box has
    // just appeared, so it is overwritten only after the drawing. A call that draws nothing clears
    // it, and the next box counts as new. The cheat flag bypasses the type test but not the
    // position tests.
    bool& drawnBefore = drawnLast_[section == 1 ? 1 : 0];
    if (draw) {
        const float w = static_cast<float>(Width), h = static_cast<float>(Height);
        const HDRect box{x + xoffset - w / 2, y + yoffset - h / 2, w, h};
        DrawObjects::GUIDrawRect(box, engine::Color{}, trackid, section, !drawnBefore);
    }
    drawnBefore = draw;
    return draw;
}

// Drops everything up to the first blank, so "12 red cup" gives "red cup"; a name without a blank
// is returned whole.
std::string trackerobj::TrackerName() const {
    const auto blank = name.find(' ');
    return blank == std::string::npos ? name : name.substr(blank + 1);
}
