#pragma once
// One entry of a menu list: a level, or a sub-menu when SubMenuCode is set. Its name's
// words give its points and difficulty; its tracker lists give its scores.
#include <boost/describe.hpp>

#include <optional>
#include <string>
#include <vector>

struct MenuSystem;
struct LevelStates;

enum class enumDifficulty { Guess = 0, Easy = 1, EMed = 2, Medium = 3, Ehard = 4, Hard = 5 };

struct MenuListItem {
    std::string type;
    std::string name;
    std::string SubMenuCode;  // empty for a level
    int number = 0;
    std::string title;
    std::string LevelCode;  // the scene code, "-" and a suffix
    int GameType = 0;
    std::string tag;
    std::string MenuTags;
    int Difficulty = 0;  // an enumDifficulty value; 0: the name decides
    bool Additional = false;
    bool ShowSceneALL = false;
    std::string leveltype;
    std::string movement;
    std::string orientation;  // "P": played in portrait
    bool IsMirror = false;
    bool IsSpecial = false;
    bool ShowIcon = false;
    int VersionNo = 0;
    std::optional<std::vector<std::string>> trackerlistarr;
    std::optional<std::vector<std::string>> Bonustracksarr;
    std::optional<std::vector<std::string>> NextLevelCodes;
    // Indexed by movie quality code: a digit text n says quality q also exists as q + 10n.
    std::optional<std::vector<std::string>> HQVids;
    int MinSuccessScore = 0;  // the level's own maximum score; 0: none
    std::optional<std::vector<int>> DiffLevels;
    int HintsVersionNo = 0;  // 0: no hints

    // The text of LevelCode before the first "-"; the name when there is no level code.
    std::string SceneCode() const;
    bool IsSubDirectory() const { return !SubMenuCode.empty(); }
    // The game-wide menu system's DevLevels holds the level code exactly.
    bool IsDevLevel() const;
    // Points by the name's words, first match: "EASY" 1, "HARD" 5, "MED" (or "DEV" in
    // the name or MenuTags) 3, "PAN" 5, otherwise 1.
    int MaxPoints() const;
    int DifficultyVal() const { return Difficulty != 0 ? Difficulty : MaxPoints(); }
    // The enumDifficulty name of DifficultyVal ("Guess" .. "Hard"); another number as digits.
    std::string DifficultyText() const;
    // The high-quality code for movie quality MQ ("15" for MQ 5 and entry "1"); "" for none.
    std::string getHQ(int MQ) const;

    // Length of the tracker list (bonus list); 0 without one.
    int MaxTrackers(bool BonusTrackers) const;
    // Ids of the list (bonus list) found in the state of the level code (per-level scores)
    // or of the scene code; 0 without list or state, or for a list of one empty id.
    int NumFoundTrackers(const LevelStates* LS, bool ScoreByIndividualLevels,
                         bool BonusTrackers) const;
    // A sub-menu: its list's maximum (0 when unknown); a level: MaxTrackers.
    int TotalMaxScore(MenuSystem* MS, bool BonusTrackers) const;
    // The maximum score by the score rules, cached; recomputed when not above 0 or ReCalc.
    int MaxScore(MenuSystem* MS, bool ReCalc = false);
    // A sub-menu: its list's score (0 when unknown); a level: NumFoundTrackers.
    int Score(const LevelStates* LS, bool ScoreByIndividualLevels, MenuSystem* MS,
              bool BonusTrackers) const;
    // The shown score by the score rules from the normal and bonus finds.
    int Score(const LevelStates* LS, bool ScoreByIndividualLevels, MenuSystem* MS) const;

  private:
    int pMaxScore = 0;
};
BOOST_DESCRIBE_STRUCT(MenuListItem, (),
                      (type, name, SubMenuCode, number, title, LevelCode, GameType, tag, MenuTags,
                       Difficulty, Additional, ShowSceneALL, leveltype, movement, orientation,
                       IsMirror, IsSpecial, ShowIcon, VersionNo, trackerlistarr, Bonustracksarr,
                       NextLevelCodes, HQVids, MinSuccessScore, DiffLevels, HintsVersionNo))
