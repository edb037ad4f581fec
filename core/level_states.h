#pragma once
// The player's stored progress per level and per scene, keyed by code.
#include <boost/describe.hpp>

#include <map>
#include <string>

struct LevelState {
    std::string Code;
    std::string StateType = "Level";
    // The found tracker ids joined by "," (no comma before the first or after the last).
    std::string FoundTrackers;
};
BOOST_DESCRIBE_STRUCT(LevelState, (), (Code, StateType, FoundTrackers))

struct LevelStates {
    std::map<std::string, LevelState> LevelStatesList;
};
