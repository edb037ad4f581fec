#pragma once
// The hint tools of the admin screen: the hint order of a level (largest differences first,
// bonus ones last) written as its scene's hint-order file, and a check of every scene's
// hint bundle in the development tree against the trackers of the scene's levels.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "play/level_obj.h"
#include "play/scenes_hints_list.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class AdminScreen;

class AdminHints : public engine::Behaviour {
  public:
    engine::Ref<AdminScreen> ADS;
    bool LandScapeLevels = true;
    bool AllOrientationLevels = true;
    ScenesHintsList SHL;
    int ErrorCount = 0;
    int MissingFileCount = 0;

    // Scene codes gathered by LoadMenuSystem, sorted, and the tracker ids of each.
    std::vector<std::string> SceneList;
    std::map<std::string, std::vector<std::string>> SceneTrackers;

    // The export menu system's scenes gathered, then the check pass.
    void LoadMenuSystem();
    // Checks each scene's bundle; the counts end in ErrorCount and MissingFileCount.
    void CheckHints(const std::vector<std::string>& SL,
                    const std::map<std::string, std::vector<std::string>>& sceneTrackers);
    // Hint order files for every gathered scene, from the level file of its first level.
    void BuildHintOrder();

    // The order in which a level's hints are offered (tracker ids); also writes the detail
    // file beside the scene's hint-order file.
    static std::vector<int> OrderHints(const levelobj& level);
    // Writes the scene's hint-order file for the level; false when it could not be written.
    static bool GenerateHintOrderFile(const levelobj& level, std::string* error = nullptr);

  private:
    void Log(const std::string& line);
    // One bundle's checks; the errors found.
    int CheckHintBundle(const std::string& Scenecode, const std::vector<std::string>& Trackers,
                        const std::string& bundleFile);
};
