#pragma once
// What the analytics of a level's end read of the played-game record (the play subsystem's
// GameState), handed over through App::signInServices().SaveLastGameState.
#include <string>

struct GameStateSummary {
    std::string SceneCode;
    std::string LevelCode;
    std::string StartDate;
    std::string ScreenRes;
    bool Completed = false;
    int FoundTrackersCount = 0;
};
