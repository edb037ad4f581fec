#pragma once
// The video-grid game's built-in levels as the menu-system JSON carries them (the key
// "MoszelLevels"). Only what the menu model reads and writes is here; the video-grid game
// gives these records their meaning.
#include <boost/describe.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

// One built-in level of the video-grid game.
struct MZFile {
    std::string type;         // kind tag of the publishing tools; not interpreted
    std::string Code;         // the level's code without the "MOSZEL-" prefix
    std::string Description;  // the level's title
};
BOOST_DESCRIBE_STRUCT(MZFile, (), (type, Code, Description))

struct MZFileList {
    std::string type = "MZFile";
    std::optional<std::vector<MZFile>> FileList;  // in menu order
    // Run-time index by Code; not in the JSON.
    std::map<std::string, MZFile> FileListDict;

    // Clears FileListDict and enters every FileList entry under its Code.
    void InitDict();
};
BOOST_DESCRIBE_STRUCT(MZFileList, (), (type, FileList, FileListDict))
