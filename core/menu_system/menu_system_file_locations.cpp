/*
 * Builds folder paths for scenes and levels from a root, an optional sub-folder and the code. A
 * level path extends its scene's path, and an empty string means that the code or sub-folder was
 * refused.
 */
#include "core/menu_system/menu_system_file_locations.h"

#include "core/zrf/zrf_file_names.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

#include <algorithm>

namespace {

// A code that is one plain name: not empty, no "/", "\\" or "..".
bool IsPlainName(std::string_view name) {
    // The test for ".." applies anywhere in the name, so "A..B" is refused too.
    return !name.empty() && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find("..") == std::string_view::npos;
}

std::string Slashed(std::string text) {
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

}  // namespace

void ZarvoFileLocations::InitDict() {
    for (const auto& dir : FileLocList) {
        if (!FileLocListDict.emplace(dir.Code, dir).second)
            engine::Log::Warning("Scene {} has two file locations; the first is used", dir.Code);
    }
}

std::string ZarvoFileLocations::GetSceneLocDir(const std::string& SceneCode) {
    if (!IsPlainName(SceneCode)) {
        engine::Log::Warning("Scene code '{}' is not a plain name; it has no folder", SceneCode);
        return "";
    }
    // The index is filled on the first lookup, so callers needn't call InitDict.
    if (!FileLocList.empty() && FileLocListDict.empty())
        InitDict();
    std::string scenePart = SceneCode;
    if (auto it = FileLocListDict.find(SceneCode); it != FileLocListDict.end()) {
        // A sub-folder may be nested ("a/b") but must stay inside the root.
        const std::string directory = Slashed(it->second.Directory);
        // The check runs on the slashed form, so "a\b" is judged as the nested folder "a/b".
        if (!directory.empty() && !engine::Paths::IsSafeRelative(directory)) {
            engine::Log::Warning("Folder '{}' of scene {} leaves the root; it has no folder",
                                 directory, SceneCode);
            return "";
        }
        scenePart = directory + "/" + SceneCode;
    }
    // With root "C:\data", extension "/web" and scene S1 in "a\b", this gives
    // "C:/data/web/a/b/S1/".
    return Slashed(RootDir + RootDirExt + "/" + scenePart + "/");
}

std::string ZarvoFileLocations::GetLevelLocDir(const std::string& LevelCode) {
    if (!IsPlainName(LevelCode)) {
        engine::Log::Warning("Level code '{}' is not a plain name; it has no folder", LevelCode);
        return "";
    }
    // Level "S1-2" belongs to scene "S1", so its path ends in "S1/S1-2". A refused scene also
    // refuses the level.
    const std::string sceneDir = GetSceneLocDir(ZRF::X::SceneCode(LevelCode));
    if (sceneDir.empty())
        return "";
    return sceneDir + LevelCode;
}
