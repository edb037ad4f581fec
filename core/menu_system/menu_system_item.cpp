/*
 * Works out a menu entry's scene, difficulty and scores from its own fields. Levels count ids in
 * their tracker lists, while sub-menus pass the question to the list that SubMenuCode names in the
 * given MenuSystem. The two-argument-list results, normal and bonus, are then combined by
 * MenuScoreRules into the score shown. Stored progress comes in through LevelStates and is only
 * read.
 */
#include "core/menu_system/menu_system_item.h"

#include "core/app/app.h"
#include "core/menu_system/menu_system.h"
#include "core/menu_system/menu_system_level_codes.h"
#include "core/menu_system/menu_system_score_rules.h"
#include "core/menu_system/menu_system_tracker_lists.h"
#include "core/player/level_states.h"
#include "core/zrf/zrf_file_names.h"
#include "engine/core/log.h"

#include <algorithm>
#include <charconv>

using MenuTrackerLists::ListOf;

namespace {

// A case-sensitive substring test, so a name such as "MEDLEY" also counts as holding "MED".
bool Has(const std::string& text, std::string_view word) {
    return text.find(word) != std::string::npos;
}

}  // namespace

objLevelCode::objLevelCode(const MenuListItem& item)
    : LevelCode(item.LevelCode), Version(item.VersionNo) {}

std::string MenuListItem::SceneCode() const {
    if (LevelCode.empty())
        return name;
    return ZRF::X::SceneCode(LevelCode);
}

bool MenuListItem::IsDevLevel() const {
    if (!App::MS)
        return false;
    const auto& dev = ListOf(App::MS->DevLevels);
    return std::find(dev.begin(), dev.end(), LevelCode) != dev.end();
}

int MenuListItem::MaxPoints() const {
    // The order of these tests decides names with several words: "EASY" wins over "HARD", and a
    // "DEV" tag gives 3 even when the name holds "PAN".
    if (Has(name, "EASY"))
        return 1;
    if (Has(name, "HARD"))
        return 5;
    if (Has(name, "MED") || Has(MenuTags, "DEV") || Has(name, "DEV"))
        return 3;
    if (Has(name, "PAN"))
        return 5;
    return 1;
}

std::string MenuListItem::DifficultyText() const {
    static constexpr const char* kNames[] = {"Guess", "Easy", "EMed", "Medium", "Ehard", "Hard"};
    const int value = DifficultyVal();
    // A Difficulty outside the table is shown as a number, so 7 gives "7".
    if (value >= 0 && value < static_cast<int>(std::size(kNames)))
        return kNames[value];
    return std::to_string(value);
}

std::string MenuListItem::getHQ(int MQ) const {
    const auto& hq = ListOf(HQVids);
    // The range is tested before the entry is read. An empty entry is a normal "no high quality"
    // and isn't logged.
    if (MQ < 0 || MQ >= static_cast<int>(hq.size()) || hq[MQ].empty())
        return "";
    const std::string& entry = hq[MQ];
    int n = 0;
    const auto [end, ec] = std::from_chars(entry.data(), entry.data() + entry.size(), n);
    // The whole entry must be digits that fit an int; "1x" parses a 1 but stops early, so it is
    // rejected.
    if (ec != std::errc() || end != entry.data() + entry.size()) {
        engine::Log::Warning("Level {}: HQVids entry {} is not a number: '{}'", LevelCode, MQ,
                             entry);
        return "";
    }
    return std::to_string(MQ + 10 * n);
}

int MenuListItem::MaxTrackers(bool BonusTrackers) const {
    return static_cast<int>(ListOf(BonusTrackers ? Bonustracksarr : trackerlistarr).size());
}

int MenuListItem::NumFoundTrackers(const LevelStates* LS, bool ScoreByIndividualLevels,
                                   bool BonusTrackers) const {
    const auto& list = BonusTrackers ? Bonustracksarr : trackerlistarr;
    if (!list || !LS || (list->size() == 1 && list->front().empty()))
        return 0;
    // The key must match how progress was stored: for level "S1-2" it is "S1-2" with per-level
    // scoring and "S1" otherwise.
    const LevelState* state = LS->Item(ScoreByIndividualLevels ? LevelCode : SceneCode());
    if (!state)
        return 0;
    const std::string& found = state->FoundTrackers;
    return static_cast<int>(std::count_if(list->begin(), list->end(), [&](const std::string& id) {
        return MenuTrackerLists::ListHoldsId(found, id);
    }));
}

int MenuListItem::TotalMaxScore(MenuSystem* MS, bool BonusTrackers) const {
    if (!IsSubDirectory())
        return MaxTrackers(BonusTrackers);
    // Without a menu system the sub-menu can't be resolved, so it counts as 0.
    const auto list = MS ? MS->RetMenuList(SubMenuCode) : nullptr;
    return list ? list->MaxScore(BonusTrackers) : 0;
}

int MenuListItem::MaxScore(MenuSystem* MS, bool ReCalc) {
    // The cached value doesn't follow later changes to trackers or sub-menus; pass ReCalc after
    // such a change. A result of 0 or less is worked out again on the next call.
    if (pMaxScore <= 0 || ReCalc)
        pMaxScore =
            MenuScoreRules::LevelMaxScoreCalc(TotalMaxScore(MS, false), TotalMaxScore(MS, true),
                                              ShowSceneALL, MinSuccessScore, DiffLevels);
    return pMaxScore;
}

int MenuListItem::Score(const LevelStates* LS, bool ScoreByIndividualLevels, MenuSystem* MS,
                        bool BonusTrackers) const {
    if (!IsSubDirectory())
        return NumFoundTrackers(LS, ScoreByIndividualLevels, BonusTrackers);
    const auto list = MS ? MS->RetMenuList(SubMenuCode) : nullptr;
    return list ? list->Score(LS, BonusTrackers) : 0;
}

int MenuListItem::Score(const LevelStates* LS, bool ScoreByIndividualLevels, MenuSystem* MS) const {
    const int all = Score(LS, ScoreByIndividualLevels, MS, false);
    const int bonus = Score(LS, ScoreByIndividualLevels, MS, true);
    // The normal count is taken to include the bonus finds, so they are subtracted first: 7 found
    // with 2 of them bonus passes 5 and 2 to the rules.
    return MenuScoreRules::LevelScoreCalc(all - bonus, bonus, ShowSceneALL);
}
