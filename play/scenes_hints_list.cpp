/*
 * Reads the scene hints from a JSON file and looks them up by scene code. Load finds the file and
 * passes its text to Parse, which collects the entries and then has InitDict index them. Bad input
 * costs entries, not the whole load: it is logged and, if the caller gave a list, added there too.
 */
#include "play/scenes_hints_list.h"

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/json/json.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

std::string ScenesHintsList::OverRidesDir() {
    std::string dir = SceneOverRidesDir.empty()
                          ? (engine::Paths::DataDir() / "SceneOverRides").generic_string()
                          : SceneOverRidesDir;
    // Callers append a file name directly, so the slash must be there. The fallback path ends in a
    // folder name, so back() has a character to read in both cases.
    if (dir.back() != '/')
        dir += '/';
    return dir;
}

namespace {

void Problem(std::vector<std::string>* problems, std::string text) {
    engine::Log::Warning("Scenes hint list: {}", text);
    if (problems)
        problems->push_back(std::move(text));
}

}  // namespace

ScenesHintsList ScenesHintsList::Load() {
    const std::string file = OverRidesDir() + ScenesHintList;
    std::error_code ec;
    // No file is a normal case and gives an empty list without a warning. The error code keeps the
    // check from throwing.
    if (!std::filesystem::is_regular_file(file, ec))
        return {};
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

ScenesHintsList ScenesHintsList::Parse(std::string_view text, std::vector<std::string>* problems) {
    ScenesHintsList list;
    // With exceptions turned off, broken JSON comes back as a discarded value, tested on the next
    // line.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Problem(problems, "not a JSON object");
        return list;
    }
    const auto scenes = doc.find("Scenes");
    if (scenes == doc.end() || !scenes->is_array())
        return list;
    // Entry by entry, so one bad entry costs only itself.
    std::size_t index = 0;
    for (const auto& entry : *scenes) {
        SceneHints hints;
        if (auto error = engine::json::FromJsonValue(entry, hints))
            Problem(problems, "entry " + std::to_string(index) + " skipped: " + error.message);
        else
            list.Scenes.push_back(std::move(hints));
        // Skipped entries count as well, so the number in a message is the entry's place in the
        // file, starting at 0.
        ++index;
    }
    list.InitDict(problems);
    return list;
}

void ScenesHintsList::InitDict(std::vector<std::string>* problems) {
    // The index holds copies, so later changes to Scenes don't reach it. As emplace leaves an
    // existing key alone, the first of two equal codes wins.
    for (const SceneHints& hints : Scenes)
        if (!ScenesDict.emplace(hints.Scenecode, hints).second)
            Problem(problems, "scene " + hints.Scenecode + " is listed twice; the first is used");
}

// Gives null for an unknown code. The pointer leads into this list's own index, so it must not
// outlive the list.
const SceneHints* ScenesHintsList::SceneInList(const std::string& Scenecode) const {
    auto found = ScenesDict.find(Scenecode);
    return found == ScenesDict.end() ? nullptr : &found->second;
}
