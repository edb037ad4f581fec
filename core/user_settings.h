#pragma once
// The player's settings, hints allowance, choices and sound settings.
#include <boost/describe.hpp>

struct UserSettings {};
BOOST_DESCRIBE_STRUCT(UserSettings, (), ())
