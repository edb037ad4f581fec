/*
 * Names, writes and parses a scene's hint-order file. Save checks the scene code before it touches
 * the disk and reports each failure in its result, while Parse works on text alone.
 */
#include "play/hints_info.h"

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/json/json.h"
#include "play/scenes_hints_list.h"

#include <filesystem>
#include <system_error>

std::string HintsInfo::FileName(const std::string& SceneCode) {
    return SceneCode + "-Hintinfo.json";
}

ZRF::X::FileResult HintsInfo::Save() const {
    // The scene code becomes a folder name: one plain name, nothing that climbs or nests.
    if (SceneCode.empty() || SceneCode.find_first_of("/\\") != std::string::npos ||
        SceneCode == "." || SceneCode.find("..") != std::string::npos) {
        engine::Log::Warning("HintsInfo: refused scene code '{}' for a hint-order file", SceneCode);
        return {false, "bad scene code: " + SceneCode};
    }
    // The code serves twice, as folder and as file prefix: "S1" gives "S1/S1-Hintinfo.json" under
    // the override folder. A refused join at either step leaves the file empty.
    const auto sceneDir = engine::Paths::SafeJoin(ScenesHintsList::OverRidesDir(), SceneCode);
    const auto file =
        sceneDir ? engine::Paths::SafeJoin(*sceneDir, FileName(SceneCode)) : std::nullopt;
    if (!file)
        return {false, "bad scene code: " + SceneCode};
    std::error_code ec;
    // A folder that already exists is no error here, so saving again for the same scene goes on to
    // the write.
    std::filesystem::create_directories(*sceneDir, ec);
    if (ec)
        return {false, "cannot create " + sceneDir->generic_string() + ": " + ec.message()};
    return ZRF::X::SaveTextFile(file->generic_string(), engine::json::ToJson(*this, true), true);
}

engine::json::Result<HintsInfo> HintsInfo::Parse(std::string_view text) {
    return engine::json::FromJson<HintsInfo>(text);
}
