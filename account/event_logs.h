#pragma once
// The game's and the level's start and end records ("EventLog" events "Game" and "Level"),
// and the short random keys that tie the records of one game and one level together.
#include <string>

namespace ZRF::X {

// a × 1,000,000 + b × 1,000 + c as text, with a and b from 10 to 999 and c from 1 to 999,
// drawn in that order from the engine's random numbers: 8 or 9 digits.
std::string GetRandomKey();
// Start: a new game log key, the event, the login time and the player's last login time.
// End: the event, the logon time committed with the running totals, the user-action record,
// and no game log key.
void CreateAndSendGameStartEndEventLog(bool StartEvent);
// Start: a new level log key; then the event with the game and level keys.
void CreateAndSendLevelStartEndEventLog(const std::string& levelcode, bool StartEvent);

}  // namespace ZRF::X
