#pragma once
// The hint state of the level being played: which trackers' hints are open, which tracker
// the next hint is for, the charge against the player's allowance and the free hints that
// finds earn. One per game log; hints opened in earlier plays come back from the player's
// scene state, so all levels of a scene share them by tracker id.
//
// The level is the one the play scene holds when SetupGameHints runs (PlayLevel). The
// game log reads newHints and the two hint counts when it saves.
#include "engine/core/class_state.h"
#include "play/hint_image_source.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct levelobj;
struct trackerobj;

class LevelHints {
  public:
    // Indexed by tracker id, numtracks + 1 long: 1 where the hint is open. Empty until made.
    std::vector<int> Hints;
    // Tracker ids opened during this play, in opening order.
    std::vector<int> newHints;
    // Successful finds counted since the last free-hint decision.
    int nxtFreeHintCounter = 0;
    // The game log's hint counts: free hints and hints the player asked for.
    int FreeAddHints = 0;
    int UserAddHints = 0;

    // The play scene's current level (null or unset: no level, no trackers). Set by the
    // play scene while it holds a level.
    static inline std::function<levelobj*()> PlayLevel = engine::ClassWide(PlayLevel);

    // Starts the hint state of the current level from the scene's stored hints.
    void SetupGameHints();
    // The stored Hints of the player's level state for the code; none without one.
    static std::optional<std::vector<int>> GetUserSceneHints(const std::string& SceneSettingName);
    // Whether the hint of that tracker id is open; ids outside the array read false.
    bool HintShown(int Hint);
    bool CanAddHint(const trackerobj& tracker, const IHintImageSource* HIM);
    // The tracker id for the next hint by the scene's order, else the random pick; 0 for
    // none. Opens nothing.
    int GetNextHint(const IHintImageSource* HIM);
    // Opens the hint and charges for it; nothing at all when the player has no hints left
    // and infinite hints are not selected.
    void AddHint(int newHint, bool Free);
    // GetNextHint, and AddHint when it found one; the id, or 0.
    int AddRandomHint(const IHintImageSource* HIM, bool Free);
    // After each find: a free hint at every GiveFreeHintsCount-th find.
    void CheckFreeHint(const IHintImageSource* HIM);
    // The (r + 2)-th eligible tracker in list order for r drawn from 0..4, or the last
    // eligible one when there are fewer; 0 when none is eligible.
    int GenerateRandomHint(const IHintImageSource* HIM);

  private:
    void EnsureHints();
};
