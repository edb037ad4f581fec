#pragma once
// One menu page: its entries in JSON order, the scene whose state holds its scores, and
// the scene's tracker ids.
#include "core/menu_system/menu_system_item.h"

#include <boost/describe.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct MenuList {
    std::string type;
    int counter = 0;
    std::string name;
    std::string title;
    int versionno = 0;
    std::string tag;
    std::string code;  // unique in the menu system
    std::string SceneCode;
    std::optional<std::vector<std::shared_ptr<MenuListItem>>> MenuListItems;
    std::optional<std::vector<std::string>> trackerlistarr;
    std::optional<std::vector<std::string>> Bonustracksarr;
    // Scores are counted per level state, not on the scene's state.
    bool ScoreByIndividualLevels = false;

    // The first entry with that level code exactly (the version is not compared).
    std::shared_ptr<MenuListItem> FindLevel(const std::string& LevelCode, int Version = 0) const;
    std::shared_ptr<MenuListItem> Find1STLevelBySceneCode(const std::string& sceneCode,
                                                          int Version = 0) const;
    // Distinct tracker ids over all entries (their bonus lists): a tracker that several
    // levels share counts once.
    int MaxSceneScore(bool BonusTrackers) const;
    // Per-level scores: the sum of the entries' list lengths; otherwise MaxSceneScore.
    int MaxScore(bool BonusTrackers) const;
    // The normal differences: MaxScore(false) - MaxScore(true).
    int MaxScore() const { return MaxScore(false) - MaxScore(true); }
    // The list's own ids (bonus ids) found in the scene's state; 0 without a state.
    int SceneScore(const LevelStates* LS, bool BonusTrackers) const;
    // Per-level scores: the sum of the entries' found counts; otherwise SceneScore.
    int Score(const LevelStates* LS, bool BonusTrackers) const;
    int Score(const LevelStates* LS) const { return Score(LS, false) - Score(LS, true); }
};
BOOST_DESCRIBE_STRUCT(MenuList, (),
                      (type, counter, name, title, versionno, tag, code, SceneCode, MenuListItems,
                       trackerlistarr, Bonustracksarr, ScoreByIndividualLevels))
