#pragma once
// The engine's small value types as stored fields: a record that keeps a position or a
// colour includes this next to its own description.
#include "engine/core/math.h"

#include <boost/describe.hpp>

namespace engine {

BOOST_DESCRIBE_STRUCT(Vec2, (), (x, y))
BOOST_DESCRIBE_STRUCT(Vec3, (), (x, y, z))

}  // namespace engine
