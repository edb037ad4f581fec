#pragma once
// One key frame of a tracker's motion, in tracker units, as the level file holds it.
#include <boost/describe.hpp>

struct CoordsFXY {
    int FrN = 0;
    int X = 0;
    int Y = 0;
    bool operator==(const CoordsFXY&) const = default;
};
BOOST_DESCRIBE_STRUCT(CoordsFXY, (), (FrN, X, Y))
