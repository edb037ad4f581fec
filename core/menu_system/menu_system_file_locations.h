#pragma once
// Where scene files live on the web or on disk. Level L of scene S keeps its files in
//   RootDir + RootDirExt + "/" + [Directory + "/"] + S + "/" + L
// where the sub-folder is there only for scenes listed in FileLocList. Root and extension
// are joined as they stand (a root ending in "/" gives "//"), and backslashes become "/".
#include <boost/describe.hpp>

#include <map>
#include <string>
#include <vector>

// A scene kept in a sub-folder.
struct ZarvoFileLocationDir {
    std::string Code;
    std::string Directory;
};
BOOST_DESCRIBE_STRUCT(ZarvoFileLocationDir, (), (Code, Directory))

struct ZarvoFileLocations {
    std::string RootDir;
    std::string RootDirExt;
    std::vector<ZarvoFileLocationDir> FileLocList;
    // Run-time index of FileLocList by scene code, built on first use; not in the JSON.
    std::map<std::string, ZarvoFileLocationDir> FileLocListDict;

    // Enters every FileLocList item under its Code; the first of a repeated code is kept.
    void InitDict();
    // The folder of a scene's files, ending in "/". "" when the scene code or its
    // sub-folder could step out of the root (holds "/", "\\" or ".."), or is empty.
    std::string GetSceneLocDir(const std::string& SceneCode);
    // The scene folder of the code's scene followed by the level code, no closing "/";
    // "" when the level code is not a plain name.
    std::string GetLevelLocDir(const std::string& LevelCode);
};
BOOST_DESCRIBE_STRUCT(ZarvoFileLocations, (), (RootDir, RootDirExt, FileLocList, FileLocListDict))
