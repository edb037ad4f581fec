/*
 * Checks a --scene request before anything is loaded and hands its settings over in static fields,
 * since the registered scene builders take only the scene. The play scene's fields are written
 * after the last check, so a refused run leaves them as they were.
 */
#include "app/scene_run_alone.h"

#include "core/app/app.h"
#include "core/menu_system/menu_system.h"
#include "devtools/data_explorer_scene_builder.h"
#include "play/main_game_scene.h"
#include "play/scr.h"
#include "publishing/admin_scene_builder.h"

#include <fmt/format.h>

#include <filesystem>

namespace zarvo {

bool PrepareSceneRunAlone(const Options& o) {
    // The developer scenes work on the signed-in player's cloud data: the start-up signs in
    // first (the stored login or the device account) and then opens the scene.
    if (o.scene == kDataExplorerSceneName || o.scene == kAdminSceneName) {
        // main() sees this field filled and keeps the boot scene as the first one.
        App::SceneAfterSignIn = o.scene;
        return true;
    }
    if (o.scene != kMainGameSceneName)
        return true;
    if (o.menuSystemFile.empty() || o.testLevel.empty()) {
        fmt::print(stderr, "zarvo: --scene \"{}\" needs --menu-system FILE and --test-level CODE\n",
                   kMainGameSceneName);
        return false;
    }
    if (!std::filesystem::is_regular_file(o.menuSystemFile)) {
        fmt::print(stderr, "zarvo: no menu-system file {}\n", o.menuSystemFile);
        return false;
    }
    // Read here only to check the file and the level; the play scene is given the path, not this
    // object.
    auto ms = scr::GetJSONMenuSysFromFile(o.menuSystemFile);
    if (!ms) {
        fmt::print(stderr, "zarvo: {} is not a menu-system file\n", o.menuSystemFile);
        return false;
    }
    if (!ms->FindLevel(o.testLevel, 1)) {
        fmt::print(stderr, "zarvo: the menu system {} has no level {}\n", o.menuSystemFile,
                   o.testLevel);
        return false;
    }
    scr::TestMenuSystemFile = o.menuSystemFile;
    scr::TestLevelCode = o.testLevel;
    scr::RunAlone = true;
    // A headless run has no window for a player to tap in.
    scr::PlaysItself = o.backend == "headless";
    return true;
}

}  // namespace zarvo
