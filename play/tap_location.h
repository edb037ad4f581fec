#pragma once
// Which half of a level's picture a track-screen point falls in, and where in that half:
// the second half continues beyond the first, to the right on "H" levels and below on
// "V" levels; other level types have one half.
#include "engine/core/math.h"

struct levelobj;

struct HalfPoint {
    int section = 0;      // 0 first half (left or top), 1 second half
    float x = 0, y = 0;   // in that half's own coordinates
    bool mirror = false;  // the level's includesmirror in the second half
};

// The half and local point of a full-frame HD point (as DrawObjects::ConvertScreentoHD gives).
HalfPoint HDPointToHalf(const levelobj& level, engine::Vec2 hd);
// The full-frame HD point of a point in one half.
engine::Vec2 HalfPointToHD(const levelobj& level, int section, engine::Vec2 local);
