/*
 * Lays stored corrections over menu entries and collects entries for levels the store does not
 * know yet. LOSArray is the form kept in the file and LOSD the working dictionary by level code;
 * Load goes from the first to the second, Save back again. An unset LOSD means "not filled yet",
 * which is different from an empty one, and InitDict relies on that. Changed records that a level
 * was added and decides whether Save writes at all.
 */
#include "publishing/level_overrides.h"

#include "core/db/reverse_comparer.h"
#include "core/menu_system/menu_system_item.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "play/scenes_hints_list.h"
#include "publishing/admin_screen.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

void LevelOverride::AddLevelOverride(const MenuListItem& MLI) {
    LevelCode = MLI.LevelCode;
    Difficulty = MLI.Difficulty;
    title = MLI.title;
    MinSuccessScore = MLI.MinSuccessScore;
}

void LevelOverride::CopyOverMenuItem(MenuListItem& MLI) const {
    MLI.Difficulty = Difficulty;
    MLI.title = title;
    MLI.MinSuccessScore = MinSuccessScore;
    // A list without a positive value counts as no list: 0,0 clears the entry's own, while 0,2 is
    // copied whole, zero included.
    if (IntArrayNonZero(DiffLevels))
        MLI.DiffLevels = DiffLevels;
    else
        MLI.DiffLevels.reset();
}

bool LevelOverride::IntArrayNonZero(const std::optional<std::vector<int>>& TestArry) {
    return TestArry && std::any_of(TestArry->begin(), TestArry->end(), [](int v) { return v > 0; });
}

std::string LevelOverrides::DefaultFile() {
    // Joined without a separator, so the folder's text has to end in one.
    return ScenesHintsList::OverRidesDir() + "MenuLevelOverrides.json";
}

LevelOverrides::LevelOverrides(bool LoadInit, std::string file) : Filename(std::move(file)) {
    // Loading must come before the emplace below: InitDict leaves a dictionary that is already set
    // untouched, so the file's entries would be ignored.
    if (LoadInit)
        Load();
    if (!LOSD)
        LOSD.emplace();
}

LevelOverrides LevelOverrides::ImportLevelOverrides(const std::string& Filename) {
    // Must pass false: with true the constructor would call Load, which calls this function again
    // without end.
    LevelOverrides read(false, Filename);
    read.LOSD.reset();
    const std::string text = AdminScreen::LoadFile(Filename);
    // An empty text or one starting with an empty object yields no overrides and no error.
    if (text.empty() || text.rfind("{}", 0) == 0)
        return read;
    if (auto error = engine::json::FromJsonOverwrite(text, read)) {
        engine::Log::Error("Level overrides {} unreadable ({}): starting with none", Filename,
                           error.message);
        // Drops whatever the parse had placed in the array before it failed.
        read.LOSArray.clear();
    }
    return read;
}

void LevelOverrides::InitDict(const LevelOverrides& LOS) {
    if (LOSD)
        return;
    LOSD.emplace();
    for (const LevelOverride& o : LOS.LOSArray)
        if (!LOSD->emplace(o.LevelCode, o).second)
            engine::Log::Warning("Level overrides: {} is listed twice; the first is used",
                                 o.LevelCode);
}

void LevelOverrides::Load() {
    InitDict(ImportLevelOverrides(Filename));
}

void LevelOverrides::CopyOverMenuItem(MenuListItem& MLI) {
    if (!LOSD)
        LOSD.emplace();
    auto found = LOSD->find(MLI.LevelCode);
    // A level met for the first time is recorded with its present values and its menu entry stays
    // as it is. From then on the recorded values win over the level's own.
    if (found == LOSD->end()) {
        LevelOverride added;
        added.AddLevelOverride(MLI);
        LOSD->emplace(MLI.LevelCode, std::move(added));
        Changed = true;
        return;
    }
    const LevelOverride& o = found->second;
    // The entry holds the level file's values here: a maker should see when the file's
    // correction hides a change made in the level itself.
    if (o.title != MLI.title)
        engine::Log::Info("Level override {}: title '{}' instead of the level's '{}'",
                          MLI.LevelCode, o.title, MLI.title);
    if (o.Difficulty != MLI.Difficulty)
        engine::Log::Info("Level override {}: difficulty {} instead of the level's {}",
                          MLI.LevelCode, o.Difficulty, MLI.Difficulty);
    if (o.MinSuccessScore != MLI.MinSuccessScore)
        engine::Log::Info("Level override {}: minimum score {} instead of the level's {}",
                          MLI.LevelCode, o.MinSuccessScore, MLI.MinSuccessScore);
    // Has to follow the comparisons: once copied, the entry no longer holds the level's own
    // values.
    o.CopyOverMenuItem(MLI);
}

void LevelOverrides::InitArray() {
    // Rebuilt from scratch, since the dictionary holds the current state; an unset dictionary
    // leaves the array empty.
    LOSArray.clear();
    if (LOSD)
        for (const auto& [code, o] : *LOSD)
            LOSArray.push_back(o);
    std::stable_sort(LOSArray.begin(), LOSArray.end(),
                     ReverseComparer("LevelCode", true, "", true));
}

bool LevelOverrides::Save(std::string* error) {
    // Nothing was added since the last successful save, so the file is left alone and success is
    // reported.
    if (!Changed)
        return true;
    InitArray();
    std::string json = engine::json::ToJson(*this);
    std::string broken;
    for (char c : json) {
        broken += c;
        if (c == '}')
            broken += '\n';
    }
    // The first merge on a fresh data folder makes the overrides' folder.
    std::error_code ec;
    fs::create_directories(fs::path(Filename).parent_path(), ec);
    const ZRF::X::FileResult saved = AdminScreen::SaveTextFile(Filename, broken, true);
    if (!saved && error)
        *error = saved.error;
    // After a failed write the mark stays set, so a later Save tries again.
    if (saved)
        Changed = false;
    return saved.ok;
}
