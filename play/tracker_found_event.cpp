/*
 * Builds a record for each find and prepares the records for storage when the game is saved.
 * Creation combines the tap's data with the player's stored totals for the scene, the level and
 * all play, which do not yet include the running game. Saving drops trackers already found in the
 * scene, renumbers the rest and adds figures known only at the end of the game. The created events
 * stay unchanged, and the stored copies go into a second list.
 */
#include "play/tracker_found_event.h"

#include "core/app/app.h"
#include "core/db/db_access.h"
#include "core/player/level_states.h"
#include "core/player/user_data.h"
#include "core/records/db_write.h"
#include "core/settings/current_settings.h"
#include "core/zrf/zrf_screen.h"
#include "play/game_state.h"
#include "play/level_obj.h"

#include <algorithm>

namespace {

// Counts commas, so "3,7,12" gives 3; the empty list needs its own case, or it would count as 1.
int CountIds(const std::string& list) {
    if (list.empty())
        return 0;
    return static_cast<int>(std::count(list.begin(), list.end(), ',')) + 1;
}

}  // namespace

void TrackerFoundEventList::CreateTrackerFoundEvent(const levelobj& level,
                                                    const TrackerFind& find) {
    const LevelState blank;
    const LevelStates* states = App::UserLevelScores.get();
    const LevelState* scene = states ? states->Item(level.scenecode) : nullptr;
    const LevelState* levelState = states ? states->Item(level.FullLevelCode()) : nullptr;
    // Noted before the blank state stands in for a missing one, because LevelsPlayed below adds 1
    // only for a level with no stored state.
    const bool levelPlayed = levelState != nullptr;
    if (!scene)
        scene = &blank;
    if (!levelState)
        levelState = &blank;
    const UserData* user = App::CurrUserData.get();

    TrackerFoundEvent e;
    e.GameLogKey = App::GameLogKey;
    e.LevelLogKey = App::LevelLogKey;
    e.SceneCode = level.scenecode;
    e.LevelCode = level.FullLevelCode();
    e.VersionNo = level.VersionNo;
    e.TrackerNo = find.TrackerNo;
    // Three stored ids and two events already created in this game make this find number 6. Save
    // replaces the number with one that skips repeats.
    e.OrderFound = CountIds(scene->FoundTrackers) + 1 + static_cast<int>(TrackerFoundEvents.size());
    e.ClickTime = scene->TotalPlayTime + find.GameClickTime;
    e.GameClickTime = find.GameClickTime;
    e.UsingMagnGlass = find.UsingMagnGlass;
    e.TotalGamesPlayed = (user ? user->TotalGamesPlayed : 0) + 1;
    e.ScreenSize = ZRF::X::ScreenDiameterInches();
    e.VidSize = ZRF::X::VideoDiameterInches();
    e.HintShown = find.HintShown;
    e.MGProp = find.MGProp;
    e.TotalLevelPlayTime = levelState->TotalPlayTime + find.GameClickTime;
    e.LevelTimesPlayed = levelState->TimesPlayed + 1;
    e.SceneTimesPlayed = scene->TimesPlayed + 1;
    e.LevelsPlayed = (user ? user->TotalLevelsOpened : 0) + (levelPlayed ? 0 : 1);
    e.TotalPlayTime = (user ? user->TotalPlayTime : 0) + find.GameClickTime;
    e.IsBonus = find.IsBonus;
    e.MissClick = find.MissClick;
    e.MultiTapPen = find.MultiTapPen;
    e.CurrentMissedNo = find.CurrentMissedNo;
    e.HDx = find.x;
    e.HDy = find.y;
    e.FrameNo = find.FrameNo;
    // With OrderFound 6 and one bonus found, this gives 5. A bonus find keeps the default 0.
    if (!find.IsBonus)
        e.OrderFoundNoBon = e.OrderFound - find.BonusFound;
    e.SectionNo = find.SectionNo;
    ++TrackerFoundCount;
    if (find.IsBonus)
        ++BonusTrackerFoundCount;
    TrackerFoundEvents.push_back(std::move(e));
}

void TrackerFoundEventList::Save(const std::optional<std::vector<std::string>>& SceneEarlier,
                                 const GameState& game) {
    // Commas on both sides make the search match whole ids: in ",3,12," the id 1 is not found.
    std::string wrapped = ",";
    if (SceneEarlier)
        for (const std::string& id : *SceneEarlier)
            wrapped += id + ",";
    int order = SceneEarlier ? static_cast<int>(SceneEarlier->size()) : 0;
    TrackerFoundEventsArr.clear();
    for (const TrackerFoundEvent& event : TrackerFoundEvents) {
        if (wrapped.find("," + std::to_string(event.TrackerNo) + ",") != std::string::npos)
            continue;
        TrackerFoundEvent kept = event;
        // Numbers run on from the earlier finds without gaps: after two of them, the first kept
        // event is 3.
        kept.OrderFound = ++order;
        kept.TotalMissClick = game.MissedClicks;
        kept.TotalMultiTapPen = game.NoTapPen;
        kept.TotalGameTime = game.PlayTime;
        // Average play time per missed click: 120 with 4 misses gives 30. With no misses it is 0,
        // which avoids a division by zero.
        kept.TotalMissClicksSec =
            game.MissedClicks > 0 ? game.PlayTime / static_cast<float>(game.MissedClicks) : 0;
        if (kept.HintShown && App::UDIA)
            App::UDIA->TotalHintsFound += 1;
        TrackerFoundEventsArr.push_back(std::move(kept));
    }
    if (App::CSI && App::CSI->SaveTrackerFoundEvents && !TrackerFoundEventsArr.empty()) {
        const TrackerFoundEventsSave save{TrackerFoundEventsArr};
        DbWrite::Call("SaveTrackerFoundEvents", "TrackerStats",
                      [&](IdbAccess& db) { db.SaveTrackerFoundEvents(save); });
    }
}
