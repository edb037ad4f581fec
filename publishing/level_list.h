#pragma once
// A list of level video files (a level in one movie quality each), shared by the publishing
// tools: the high-quality list, the level-video list the merge writes and the compression
// tools' render-quality list. Entries are keyed by ID (level code + "-" + quality); the
// first entry of an ID stays.
#include <boost/describe.hpp>

#include <array>
#include <map>
#include <string>
#include <vector>

struct MenuListItem;

struct LevelListItem {
    std::string ID;
    std::string LevelCode;
    std::string MovieQuality;
    int Version = -1;
    int RenderQuality = -1;
    bool IsPortrait = false;
};
BOOST_DESCRIBE_STRUCT(LevelListItem, (),
                      (ID, LevelCode, MovieQuality, Version, RenderQuality, IsPortrait))

struct LevelList {
    std::vector<LevelListItem> Levels;
    std::map<std::string, LevelListItem> LevelsDict;  // not in the file
    std::vector<std::string> Scenes;

    // Levels from the file when it exists and reads; otherwise the list is unchanged. A
    // file that repeats an ID keeps its first entry (logged).
    void Load(const std::string& Filename);
    void InitDict();
    // False (with the reason in `error`) when the file could not be written.
    bool Save(const std::string& FileName, std::string* error = nullptr);
    void InitArray();
    bool LevelInList(const std::string& sID) const;
    void AddLevel(const std::string& sID, const std::string& sLevelCode,
                  const std::string& sMovieQuality, int iVersion, int iRenderQuality,
                  bool bIsPortrait);
    // Every base quality of the entry's level, each followed by its high-quality code.
    void AddLevels(const MenuListItem& MLI);
    // Index = a movie quality number: "1" where the list has that quality of the level.
    std::vector<std::string> HQVids(const std::string& sLevelCode) const;
    std::vector<std::string> GetSceneList();

  private:
    std::vector<std::string> order_;  // IDs in the order they were added
};
// The file holds the entries and the scene codes.
BOOST_DESCRIBE_STRUCT(LevelList, (), (Levels, Scenes))
