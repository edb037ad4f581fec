#pragma once
// The player's running totals, and the increments counted since the last commit.
#include <boost/describe.hpp>

struct UserData {
    int TotalLevelsCompleted = 0;
};
BOOST_DESCRIBE_STRUCT(UserData, (), (TotalLevelsCompleted))

struct UserDataInc {};
BOOST_DESCRIBE_STRUCT(UserDataInc, (), ())
