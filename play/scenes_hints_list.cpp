#include "play/scenes_hints_list.h"

#include "engine/core/paths.h"

std::string ScenesHintsList::OverRidesDir() {
    std::string dir = SceneOverRidesDir.empty()
                          ? (engine::Paths::DataDir() / "SceneOverRides").generic_string()
                          : SceneOverRidesDir;
    if (dir.back() != '/')
        dir += '/';
    return dir;
}
