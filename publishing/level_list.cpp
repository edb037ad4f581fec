/*
 * Holds the level videos in three forms that have to be kept in step. Levels is the array that is
 * read from and written to the file, LevelsDict answers look-ups by ID, and order_ remembers the
 * sequence. Load fills the array and then the other two, while AddLevel changes only those two.
 * HQVids and GetSceneList read the array, so entries added since are visible to them only after
 * InitArray or Save.
 */
#include "publishing/level_list.h"

#include "core/menu_system/menu_system_item.h"
#include "core/zrf/zrf_file_names.h"
#include "core/zrf/zrf_text_file.h"
#include "engine/core/log.h"
#include "engine/json/json.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

void AddOnce(std::vector<std::string>& list, const std::string& value) {
    if (std::find(list.begin(), list.end(), value) == list.end())
        list.push_back(value);
}

}  // namespace

void LevelList::Load(const std::string& Filename) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(Filename, ec))
        return;
    std::ifstream in(Filename, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Parsed into a separate list, so that a failure partway leaves no half-read entries here.
    // Only its Levels are taken over.
    LevelList read;
    if (auto error = engine::json::FromJsonOverwrite(text.str(), read)) {
        engine::Log::Warning("Level list {} unreadable: {}", Filename, error.message);
        return;
    }
    Levels = std::move(read.Levels);
    InitDict();
}

void LevelList::InitDict() {
    for (const LevelListItem& item : Levels) {
        if (LevelsDict.count(item.ID)) {
            engine::Log::Warning("Level list: {} is listed twice; the first entry is kept",
                                 item.ID);
            continue;
        }
        LevelsDict.emplace(item.ID, item);
        order_.push_back(item.ID);
    }
}

bool LevelList::Save(const std::string& FileName, std::string* error) {
    // The file is written from Levels, so entries added through AddLevel have to be brought into
    // it first.
    InitArray();
    const ZRF::X::FileResult saved =
        ZRF::X::SaveTextFile(FileName, engine::json::ToJson(*this, true), true);
    if (!saved && error)
        *error = saved.error;
    return saved.ok;
}

// Uses order_ because the map would give the entries sorted by ID. at() throws on an unknown ID,
// so order_ and LevelsDict must always be extended together.
void LevelList::InitArray() {
    Levels.clear();
    for (const std::string& id : order_)
        Levels.push_back(LevelsDict.at(id));
}

bool LevelList::LevelInList(const std::string& sID) const {
    return LevelsDict.count(sID) != 0;
}

void LevelList::AddLevel(const std::string& sID, const std::string& sLevelCode,
                         const std::string& sMovieQuality, int iVersion, int iRenderQuality,
                         bool bIsPortrait) {
    // The scene is noted even when the ID turns out to be listed already.
    AddOnce(Scenes, ZRF::X::SceneCode(sLevelCode));
    if (LevelInList(sID))
        return;
    LevelsDict.emplace(
        sID, LevelListItem{sID, sLevelCode, sMovieQuality, iVersion, iRenderQuality, bIsPortrait});
    order_.push_back(sID);
}

void LevelList::AddLevels(const MenuListItem& MLI) {
    const bool portrait = MLI.orientation == "P";
    for (const std::string& q : ZRF::X::MovieQualityList) {
        AddLevel(MLI.LevelCode + "-" + q, MLI.LevelCode, q, MLI.VersionNo, -1, portrait);
        // stoi requires every base quality to be a number. An empty answer means there is no
        // high-quality video to list.
        const std::string hq = MLI.getHQ(std::stoi(q));
        if (!hq.empty())
            AddLevel(MLI.LevelCode + "-" + hq, MLI.LevelCode, hq, MLI.VersionNo, -1, portrait);
    }
}

std::vector<std::string> LevelList::HQVids(const std::string& sLevelCode) const {
    std::vector<std::string> marks(10);
    for (const LevelListItem& item : Levels) {
        if (item.LevelCode != sLevelCode)
            continue;
        int q = -1;
        const char* end = item.MovieQuality.data() + item.MovieQuality.size();
        auto [ptr, ec] = std::from_chars(item.MovieQuality.data(), end, q);
        // Only a text that is entirely a number from 0 to 9 sets a mark: "4" marks index 4, while
        // "14" and "4a" are passed over. Unmarked places stay empty strings.
        if (ec == std::errc() && ptr == end && q >= 0 && q <= 9)
            marks[static_cast<std::size_t>(q)] = "1";
    }
    return marks;
}

std::vector<std::string> LevelList::GetSceneList() {
    Scenes.clear();
    for (const LevelListItem& item : Levels)
        AddOnce(Scenes, ZRF::X::SceneCode(item.LevelCode));
    return Scenes;
}
