#pragma once
// The publishing tools' list of scenes with hint bundles (the developer hints list, in the
// folder of per-scene override files) and that folder itself: hint-order files are written
// into its subfolder named after the scene code. The folder is a setting (it differs per
// developer machine); empty means a "SceneOverRides" folder inside the game's data folder.
#include "engine/core/class_state.h"

#include <boost/describe.hpp>

#include <map>
#include <string>
#include <string_view>
#include <vector>

struct SceneHints {
    std::string Scenecode;
    int Use = 0;  // carried in the file
    int VersionNo = 0;
    std::string HintList;  // carried in the file
};
BOOST_DESCRIBE_STRUCT(SceneHints, (), (Scenecode, Use, VersionNo, HintList))

struct ScenesHintsList {
    static inline std::string SceneOverRidesDir = engine::ClassWide(SceneOverRidesDir);
    static constexpr const char* ScenesHintList = "ScenesHintList.json";

    std::vector<SceneHints> Scenes;
    std::map<std::string, SceneHints> ScenesDict;  // not in the file

    // SceneOverRidesDir, or the default under engine::Paths::DataDir(), ending in "/".
    static std::string OverRidesDir();

    // The list in the override folder; empty when the file is missing or unreadable.
    static ScenesHintsList Load();
    // The list from its text. An entry that does not read (a number that is not one) is
    // skipped, and a scene listed twice keeps its first entry; each is logged and, when
    // `problems` is given, added there.
    static ScenesHintsList Parse(std::string_view text,
                                 std::vector<std::string>* problems = nullptr);
    void InitDict(std::vector<std::string>* problems = nullptr);
    // The scene's entry, or null.
    const SceneHints* SceneInList(const std::string& Scenecode) const;
};
BOOST_DESCRIBE_STRUCT(ScenesHintsList, (), (Scenes))
