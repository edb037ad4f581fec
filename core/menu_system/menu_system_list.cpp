/*
 * Answers lookups and score questions for one menu page by walking its entries. Score and MaxScore
 * branch on ScoreByIndividualLevels: either they add up per-entry figures, or they hand over to
 * the scene variants, which work on sets of tracker ids. Absent lists read as empty through ListOf
 * and null entries are skipped, so a page without entries scores 0.
 */
#include "core/menu_system/menu_system_list.h"

#include "core/menu_system/menu_system_tracker_lists.h"
#include "core/player/level_states.h"
#include "core/zrf/zrf_tracker_lists.h"

using MenuTrackerLists::ListOf;

std::shared_ptr<MenuListItem> MenuList::FindLevel(const std::string& LevelCode,
                                                  int /*Version*/) const {
    for (const auto& item : ListOf(MenuListItems))
        if (item && item->LevelCode == LevelCode)
            return item;
    return nullptr;
}

std::shared_ptr<MenuListItem> MenuList::Find1STLevelBySceneCode(const std::string& sceneCode,
                                                                int /*Version*/) const {
    for (const auto& item : ListOf(MenuListItems))
        if (item && item->SceneCode() == sceneCode)
            return item;
    return nullptr;
}

int MenuList::MaxSceneScore(bool BonusTrackers) const {
    std::optional<MenuTrackerLists::IdList> all;
    // Each round merges one entry's ids into the union so far, which starts absent. Entries
    // listing 1,2 and 2,3 give 3 here, while the per-level sum in MaxScore gives 4.
    for (const auto& item : ListOf(MenuListItems))
        if (item)
            all = ZRF::X::CombineTrackerArrays(
                all, BonusTrackers ? item->Bonustracksarr : item->trackerlistarr);
    return static_cast<int>(ListOf(all).size());
}

int MenuList::MaxScore(bool BonusTrackers) const {
    if (!ScoreByIndividualLevels)
        return MaxSceneScore(BonusTrackers);
    int sum = 0;
    for (const auto& item : ListOf(MenuListItems))
        if (item)
            sum += item->MaxTrackers(BonusTrackers);
    return sum;
}

int MenuList::SceneScore(const LevelStates* LS, bool BonusTrackers) const {
    if (!LS)
        return 0;
    const LevelState* state = LS->Item(SceneCode);
    if (!state)
        return 0;
    // Compares with the page's own list, not with those of its entries, so ids found in the scene
    // but not listed by this page add nothing.
    const auto common =
        ZRF::X::IntersectTrackerArrays(BonusTrackers ? Bonustracksarr : trackerlistarr,
                                       MenuTrackerLists::Split(state->FoundTrackers));
    return static_cast<int>(ListOf(common).size());
}

int MenuList::Score(const LevelStates* LS, bool BonusTrackers) const {
    if (!ScoreByIndividualLevels)
        return SceneScore(LS, BonusTrackers);
    int sum = 0;
    for (const auto& item : ListOf(MenuListItems))
        if (item)
            sum += item->NumFoundTrackers(LS, true, BonusTrackers);
    return sum;
}
