/*
 * Converts points between the full frame and a half by subtracting or adding the first half's
 * width or height.
 */
#include "play/tap_location.h"

#include "play/level_obj.h"

// With trackscrwidth 960 on an "H" level, x 1200 becomes section 1, x 240; x 960 already belongs
// there, as 0.
HalfPoint HDPointToHalf(const levelobj& level, engine::Vec2 hd) {
    HalfPoint p{0, hd.x, hd.y, false};
    if (level.leveltype == "H" && hd.x >= level.trackscrwidth)
        p = {1, hd.x - level.trackscrwidth, hd.y, level.includesmirror};
    else if (level.leveltype == "V" && hd.y >= level.trackscrheight)
        p = {1, hd.x, hd.y - level.trackscrheight, level.includesmirror};
    return p;
}

engine::Vec2 HalfPointToHD(const levelobj& level, int section, engine::Vec2 local) {
    if (section != 1)
        return local;
    if (level.leveltype == "H")
        return {local.x + level.trackscrwidth, local.y};
    if (level.leveltype == "V")
        return {local.x, local.y + level.trackscrheight};
    return local;
}
