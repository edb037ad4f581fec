#pragma once
// Small records that name a level's files: a level code with its version, and one level
// video file of the publishing tools' level list.
#include <boost/describe.hpp>

#include <string>
#include <utility>

struct MenuListItem;

struct objLevelCode {
    std::string LevelCode;
    int Version = 1;

    objLevelCode() = default;
    objLevelCode(std::string code, int version) : LevelCode(std::move(code)), Version(version) {}
    // The item's LevelCode and VersionNo.
    explicit objLevelCode(const MenuListItem& item);
};
BOOST_DESCRIBE_STRUCT(objLevelCode, (), (LevelCode, Version))

struct LevelListItem {
    std::string ID;
    std::string LevelCode;
    std::string MovieQuality;  // the movie quality code
    int Version = -1;          // -1 until set
    int RenderQuality = -1;    // -1 until set
    bool IsPortrait = false;

    LevelListItem() = default;
    LevelListItem(std::string id, std::string levelCode, std::string movieQuality, int version,
                  int renderQuality, bool isPortrait)
        : ID(std::move(id)),
          LevelCode(std::move(levelCode)),
          MovieQuality(std::move(movieQuality)),
          Version(version),
          RenderQuality(renderQuality),
          IsPortrait(isPortrait) {}
};
BOOST_DESCRIBE_STRUCT(LevelListItem, (),
                      (ID, LevelCode, MovieQuality, Version, RenderQuality, IsPortrait))
