// The level-data merge: a built menu system's level entries take their level files' data,
// the makers' overrides, the high-quality marks, the hint versions, a lesson plan and the
// start menu's sort orders; the merged file is what the game downloads at sign-in.
#include "core/zrf/zrf_file_names.h"
#include "core/zrf/zrf_tracker_lists.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/json/json.h"
#include "publishing/admin_screen.h"
#include "publishing/level_overrides.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ','))
        parts.push_back(part);
    if (!text.empty() && text.back() == ',')
        parts.emplace_back();
    return parts;
}

constexpr const char* kTestAllLevel = "TRNR7-LERO-SYNC3";

}  // namespace

void AdminScreen::LoadMenuSystem() {
    auto loaded = GetMenuSystem("");
    if (!loaded)
        return;
    DownloadsWaiting = 0;
    LoadLevelListDict(*loaded, false);
    AddtoStatus("Getting Levels " + std::to_string(DownloadsWaiting));
    MS = loaded;
    if (On("UseLocalJSONLevels"))
        UpdateLoadedMenuSystemwithLevelData();
}

void AdminScreen::LoadLevelListDict(const MenuSystem& JSONMS, bool OnlyOne) {
    for (const auto& list : JSONMS.MenuList.value_or(std::vector<std::shared_ptr<MenuList>>{}))
        if (list)
            GetMenuListLevelsfromFile(*list, OnlyOne);
}

void AdminScreen::GetMenuListLevelsfromFile(const MenuList& ML, bool OnlyOne) {
    for (const auto& entry :
         ML.MenuListItems.value_or(std::vector<std::shared_ptr<MenuListItem>>{})) {
        if (!entry || entry->LevelCode.empty())
            continue;
        ++DownloadsWaiting;
        AddLeveltoDict(GetJSONLevelFromFileCode(entry->LevelCode, entry->VersionNo));
        if (OnlyOne)
            break;
    }
}

std::shared_ptr<levelobj> AdminScreen::GetJSONLevelFromFileCode(const std::string& LevelCode,
                                                                int VersionNo) {
    const std::string name = ZRF::X::LevelJsonFilename(LevelCode, VersionNo == 0 ? 1 : VersionNo);
    // The level code comes from the menu file: it names a file inside the level folder.
    if (!engine::Paths::IsSafeRelative(name) || name.find('/') != std::string::npos) {
        AddtoStatus("Refused level code " + LevelCode);
        return nullptr;
    }
    return GetJSONLevelFromFile(Text("LevelJSONDir") + "/" + name);
}

void AdminScreen::AddLeveltoDict(const std::shared_ptr<levelobj>& ImportlevelJSON) {
    if (!ImportlevelJSON) {
        AddtoStatus("Failed Adding Level to dict");
        return;
    }
    LevelListDict[ImportlevelJSON->levelcode] = ImportlevelJSON;
}

void AdminScreen::LevelDatafromGSLoaded(const std::shared_ptr<levelobj>& ImportlevelJSON) {
    --DownloadsWaiting;
    AddtoStatus("Getting Levels " + std::to_string(DownloadsWaiting));
    AddLeveltoDict(ImportlevelJSON);
    if (DownloadsWaiting == 0)
        UpdateLoadedMenuSystemwithLevelData();
}

std::optional<MenuSortOrder> AdminScreen::GetJSONSortOrderFile(const std::string& Filename) {
    std::error_code ec;
    if (!fs::is_regular_file(Filename, ec))
        return std::nullopt;
    MenuSortOrder order;
    if (auto error = engine::json::FromJsonOverwrite(LoadFile(Filename), order)) {
        AddtoStatus("Can not read " + Filename + ": " + error.message);
        return std::nullopt;
    }
    return order;
}

void AdminScreen::IncludeMenuListSortOrder(MenuSystem& JSONMS, const std::string& MLCode,
                                           const std::string& dirname) {
    const auto file = engine::Paths::SafeJoin(dirname, "SO-" + MLCode + ".json");
    if (!file || MLCode.find('/') != std::string::npos)
        return;
    auto order = GetJSONSortOrderFile(file->generic_string());
    if (!order)
        return;
    if (!JSONMS.OverrideMenuSortOrders)
        JSONMS.OverrideMenuSortOrders = std::make_shared<MenuSortOrders>();
    JSONMS.OverrideMenuSortOrders->MenuSODict[MLCode] = *order;
}

bool AdminScreen::UpdateLoadedMenuSystemwithLevelData() {
    if (!MS) {
        AddtoStatus("No menu system loaded");
        return false;
    }
    ResetLevelCounters();
    LevelOverrides overrides(true);
    LLNew = ::LevelList();
    if (On("IncludeLocationOverride") && CheckLocationOverrideFile())
        MS->OverrideDirLocations = GetLocationOverride(Text("LocationOverrideFileIF"));
    if (On("DevLevelsOverride") && !Text("DevLevelsIF").empty())
        MS->DevLevels = Split(Text("DevLevelsIF"));
    LevelList.clear();
    // Sort orders the file carried give way to those of the sort-order folder, as far as
    // they exist there; a list the folder has no file for keeps its own.
    if (MS->OverrideMenuSortOrders)
        MS->OverrideMenuSortOrders->InitDict();
    IncludeMenuListSortOrder(*MS, MS->StartMenuCode, Text("UpdateSortOrdDirIF"));
    IncludeMenuListSortOrder(*MS, MS->StartMenuCode + "PORT", Text("UpdateSortOrdDirIF"));
    SHL = ScenesHintsList::Load();
    for (const auto& list : MS->MenuList.value_or(std::vector<std::shared_ptr<MenuList>>{})) {
        if (!list)
            continue;
        AddtoStatus("Updating Menu " + list->code);
        UpdateMenuLevelwithLevelData(*list, overrides);
    }
    if (MS->OverrideMenuSortOrders)
        MS->OverrideMenuSortOrders->InitArray();
    if (On("TestAllLevels")) {
        if (auto test = MS->FindLevel(kTestAllLevel)) {
            test->title = "Test ALL";
            test->NextLevelCodes = LevelList;
        }
    }
    MS->MoszelLevels = AddMoszelFiles();
    const std::string json = engine::json::ToJson(*MS, true);
    engine::Log::Info("{}", json);
    const std::string target =
        On("UseExportMenuSystemsFile") ? Text("ExpMenuJSONFileName") : Text("ImpMenuJSONFileName");
    std::string error;
    if (!overrides.Save(&error)) {
        AddtoStatus("Level overrides not written: " + error);
        AddErrorLog("Level overrides not written: " + error, true);
    }
    const bool written = Report(SaveTextFile(target, json, true), "Menu system " + target);
    if (written)
        AddtoStatus("Menu system merged " + target);
    if (On("togCreateLevelJsonFile")) {
        const std::string videos = Text("levelVidsJsonFileName_InputField");
        if (!LLNew.Save(videos, &error)) {
            AddtoStatus("Level-video list not written: " + error);
            AddErrorLog("Level-video list not written: " + error, true);
        }
    }
    PrintLevelCounters();
    return written;
}

void AdminScreen::UpdateMenuLevelwithLevelData(MenuList& ML, LevelOverrides& LOS) {
    LoadLevelList();
    std::optional<std::vector<std::string>> trackers;
    std::optional<std::vector<std::string>> bonus = std::vector<std::string>{};
    for (const auto& entry :
         ML.MenuListItems.value_or(std::vector<std::shared_ptr<MenuListItem>>{})) {
        if (!entry || entry->LevelCode.empty())
            continue;
        auto found = LevelListDict.find(entry->LevelCode);
        if (found == LevelListDict.end() || !found->second)
            continue;
        const levelobj& level = *found->second;
        CopyOverMenuItem(*entry, level);
        entry->HQVids = LL.HQVids(entry->LevelCode);
        const std::string firstLesson = Text("FirstLessonCodeIF");
        const std::string plan = Text("LessonPlanIF");
        if (!firstLesson.empty() && !plan.empty() && entry->LevelCode == firstLesson)
            entry->NextLevelCodes = Split(plan);
        LOS.CopyOverMenuItem(*entry);
        LevelList.push_back(entry->LevelCode);
        if (const SceneHints* hints = SHL.SceneInList(entry->SceneCode()))
            entry->HintsVersionNo = hints->VersionNo;
        LLNew.AddLevels(*entry);
        UpdateLevelCounters(*entry, level);
        trackers = ZRF::X::CombineTrackerArrays(trackers, entry->trackerlistarr);
        bonus = ZRF::X::CombineTrackerArrays(bonus, entry->Bonustracksarr);
    }
    ML.trackerlistarr = trackers;
    ML.Bonustracksarr = bonus;
}

void AdminScreen::CopyOverMenuItem(MenuListItem& MLI, const levelobj& lo) {
    MLI.orientation = lo.orientation;
    MLI.leveltype = lo.leveltype;
    MLI.movement = lo.movement;
    MLI.IsMirror = lo.includesmirror;
    MLI.Difficulty = lo.Difficulty;
    MLI.Additional = lo.Additional;
    MLI.ShowSceneALL = lo.ShowSceneALL;
    MLI.VersionNo = lo.VersionNo < 2 ? 1 : lo.VersionNo;
    MLI.trackerlistarr = lo.GetTrackerArr();
    MLI.Bonustracksarr = lo.GetBonusTrackerArr();
    MLI.title = lo.levelname;
    MLI.MinSuccessScore = lo.MinSuccessScore;
}

void AdminScreen::UpdateLevelCounters(const MenuListItem& MLI, const levelobj& lo) {
    // Developer levels of the menu system being merged, not of the one the game runs.
    const bool dev = MS && MS->DevLevels &&
                     std::find(MS->DevLevels->begin(), MS->DevLevels->end(), MLI.LevelCode) !=
                         MS->DevLevels->end();
    if (dev) {
        ++DevLevelCounter;
        return;
    }
    ++LevelCounter;
    if (lo.framerateval > 0)
        LevelSecs += static_cast<float>(lo.numframes) / lo.framerateval;
    float frames = static_cast<float>(lo.numframes);
    if (lo.includesreverse)
        frames /= 2;
    if (lo.includesdoublereverse)
        frames /= 2;
    FrameCounter += frames;
}

void AdminScreen::ResetLevelCounters() {
    LevelCounter = 0;
    DevLevelCounter = 0;
    FrameCounter = 0;
    LevelSecs = 0;
}

void AdminScreen::PrintLevelCounters() const {
    engine::Log::Info("Level Details {} {} - {} - {}", LevelCounter, DevLevelCounter, FrameCounter,
                      LevelSecs);
}
