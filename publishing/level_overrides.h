#pragma once
// The makers' hand-kept corrections of menu entries, one per level code: title, difficulty,
// minimum score and the finds per difficulty. The merge records every level it meets for
// the first time; from then on the file's values win over the level file's. The file lists
// the overrides sorted by level code, one per line.
#include <boost/describe.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

struct MenuListItem;

struct LevelOverride {
    std::string title;
    std::string LevelCode;
    int MinSuccessScore = 0;
    int Difficulty = 0;
    std::optional<std::vector<int>> DiffLevels = std::vector<int>(5, 0);

    void AddLevelOverride(const MenuListItem& MLI);
    void CopyOverMenuItem(MenuListItem& MLI) const;
    static bool IntArrayNonZero(const std::optional<std::vector<int>>& TestArry);
};
BOOST_DESCRIBE_STRUCT(LevelOverride, (),
                      (title, LevelCode, MinSuccessScore, Difficulty, DiffLevels))

class LevelOverrides {
  public:
    // Where the overrides live by default: MenuLevelOverrides.json in the scenes' override
    // folder (ScenesHintsList::OverRidesDir).
    static std::string DefaultFile();

    explicit LevelOverrides(bool LoadInit = false, std::string file = DefaultFile());

    std::vector<LevelOverride> LOSArray;
    std::optional<std::map<std::string, LevelOverride>> LOSD;
    bool Changed = false;
    std::string Filename;

    static LevelOverrides ImportLevelOverrides(const std::string& Filename);
    // From LOS's array, only while LOSD is absent. A repeated level code keeps its first.
    void InitDict(const LevelOverrides& LOS);
    void Load();
    // The entry's override applied, or a new override recorded from the entry.
    void CopyOverMenuItem(MenuListItem& MLI);
    void InitArray();
    // Writes only when Changed; false (reason in `error`) when the write failed.
    bool Save(std::string* error = nullptr);
};
BOOST_DESCRIBE_STRUCT(LevelOverrides, (), (LOSArray))
