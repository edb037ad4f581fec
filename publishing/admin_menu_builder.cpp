// The menu-system builder: one source file per menu list ("Menu-*.json" in the menu
// folder), each list ordered by its entries' points and given a sort-order file, then the
// lists reachable from the start list gathered depth first into one menu system, sub-menus
// of a single entry folded into the entry that opens them.
#include "core/zrf/zrf_file_names.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/json/json.h"
#include "publishing/admin_screen.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Lists are added to the dictionary and the array together, so the array keeps the order
// of adding.
void AddList(MenuSystem& MS, const std::shared_ptr<MenuList>& ML) {
    if (!MS.MenuList)
        MS.MenuList.emplace();
    if (MS.MenuListDict.emplace(ML->code, ML).second)
        MS.MenuList->push_back(ML);
}

bool MatchesSourceName(const std::string& name) {
    return name.size() >= 10 && name.rfind("Menu-", 0) == 0 &&
           name.compare(name.size() - 5, 5, ".json") == 0;
}

}  // namespace

void AdminScreen::LoadJSONMenus() {
    if (CheckJSONMenuDir())
        CreateMenuSystemJSON(Text("MenuJSONDir"));
}

std::shared_ptr<MenuList> AdminScreen::ImportGamesJSONFile(const std::string& Filename) {
    return ReadRecordFile<MenuList>(Filename);
}

void AdminScreen::SortMenuList(MenuList& ML) {
    if (!ML.MenuListItems)
        return;
    // Ascending by points, file order kept among equals (what repeated neighbour swaps give).
    std::stable_sort(ML.MenuListItems->begin(), ML.MenuListItems->end(),
                     [](const auto& a, const auto& b) {
                         return (a ? a->MaxPoints() : 1) < (b ? b->MaxPoints() : 1);
                     });
}

void AdminScreen::CreateMenuListSortOrderFile(const MenuList& ML, const std::string& dirname) {
    MenuSortOrder order{ML.code, ML.code, std::vector<std::string>{}};
    if (ML.MenuListItems)
        for (const auto& item : *ML.MenuListItems)
            if (item)
                order.MenuItemName->push_back(item->name);
    // The code comes from the source file: it names a file inside the folder, nothing else.
    const auto file = engine::Paths::SafeJoin(dirname, "SO-" + ML.code + ".json");
    if (ML.code.empty() || ML.code.find('/') != std::string::npos || !file) {
        AddtoStatus("Sort order not written: bad list code '" + ML.code + "'");
        AddErrorLog("Sort order not written: bad list code '" + ML.code + "'", true);
        return;
    }
    Report(SaveTextFile(file->generic_string(), engine::json::ToJson(order, true), true),
           "Sort order " + ML.code);
}

std::shared_ptr<MenuSystem> AdminScreen::ProcessMenuFiles(const std::string& DirName) {
    auto MSBase = std::make_shared<MenuSystem>();
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(DirName, ec))
        if (entry.is_regular_file(ec) && MatchesSourceName(entry.path().filename().string()))
            files.push_back(entry.path());
    // By name: a stable order decides which of two lists with one code is kept.
    std::sort(files.begin(), files.end());
    const std::string sortDir = Text("OutPutSortOrderDirIF");
    for (const fs::path& file : files) {
        engine::Log::Info("{}", file.filename().string());
        auto list = ImportGamesJSONFile(file.generic_string());
        if (!list)
            continue;
        if (MSBase->MenuListDict.count(list->code)) {
            AddErrorLog(list->code + " exist  MS.MenuListDict.Add(JSONMenu.code, JSONMenu);", true);
            AddtoStatus("Menu list " + list->code + " of " + file.filename().string() +
                        " repeats a code; the first is kept");
            continue;
        }
        SortMenuList(*list);
        CreateMenuListSortOrderFile(*list, sortDir);
        AddList(*MSBase, list);
    }
    return MenuSystemMenuArray(MSBase);
}

std::shared_ptr<MenuSystem> AdminScreen::AddSubMenuList(std::shared_ptr<MenuSystem> MSFinal,
                                                        MenuSystem& MSBase,
                                                        const std::shared_ptr<MenuList>& ML) {
    AddList(*MSFinal, ML);
    if (!ML->MenuListItems)
        return MSFinal;
    for (const auto& entry : *ML->MenuListItems) {
        if (!entry || entry->SubMenuCode.empty() || MSFinal->MenuListDict.count(entry->SubMenuCode))
            continue;
        auto found = MSBase.MenuListDict.find(entry->SubMenuCode);
        if (found == MSBase.MenuListDict.end()) {
            engine::Log::Info("AddSubMenuList. Can not find menu. {}", entry->SubMenuCode);
            continue;
        }
        entry->ShowIcon = true;
        const auto& sub = found->second;
        if (sub->MenuListItems && sub->MenuListItems->size() == 1 && sub->MenuListItems->front()) {
            const MenuListItem& only = *sub->MenuListItems->front();
            entry->name = only.name;
            entry->SubMenuCode = only.SubMenuCode;
            entry->number = only.number;
            entry->VersionNo = only.VersionNo < 2 ? 1 : only.VersionNo;
            entry->LevelCode = only.LevelCode;
            entry->GameType = only.GameType;
            entry->tag = only.tag;
            entry->MenuTags = only.MenuTags;
            entry->MinSuccessScore = only.MinSuccessScore;
            continue;
        }
        AddSubMenuList(MSFinal, MSBase, sub);
    }
    return MSFinal;
}

std::shared_ptr<MenuSystem> AdminScreen::MenuSystemMenuArray(std::shared_ptr<MenuSystem> MS) {
    std::vector<std::shared_ptr<MenuList>> lists;
    std::vector<std::string> codes;
    for (const auto& list : MS->MenuList.value_or(std::vector<std::shared_ptr<MenuList>>{})) {
        if (!list || std::find(codes.begin(), codes.end(), list->code) != codes.end())
            continue;
        auto found = MS->MenuListDict.find(list->code);
        if (found == MS->MenuListDict.end() || found->second != list)
            continue;
        codes.push_back(list->code);
        lists.push_back(list);
    }
    MS->MenuList = std::move(lists);
    return MS;
}

bool AdminScreen::CheckLocationOverrideFile() const {
    if (!On("IncludeLocationOverride"))
        return true;
    std::error_code ec;
    return fs::is_regular_file(Text("LocationOverrideFileIF"), ec);
}

std::shared_ptr<ZarvoFileLocations> AdminScreen::GetLocationOverride(const std::string& Filename) {
    return ReadRecordFile<ZarvoFileLocations>(Filename);
}

std::shared_ptr<MZFileList> AdminScreen::ImportMoszelFiles(const std::string& Filename) {
    return ReadRecordFile<MZFileList>(Filename);
}

std::shared_ptr<MZFileList> AdminScreen::AddMoszelFiles() {
    return On("IncludeMoszelOverride") ? ImportMoszelFiles(Text("MoszelOverrideFileNameIF"))
                                       : nullptr;
}

bool AdminScreen::CreateMenuSystemJSON(const std::string& DirName) {
    auto MSBase = ProcessMenuFiles(DirName);
    const std::string start = Text("StartMenuCodeIF");
    auto startList = MSBase->MenuListDict.find(start);
    if (startList == MSBase->MenuListDict.end()) {
        const std::string text =
            "No menu source list has the start code '" + start + "': no menu system written";
        AddtoStatus(text);
        AddErrorLog(text, true);
        return false;
    }
    auto MSFinal = std::make_shared<MenuSystem>();
    AddSubMenuList(MSFinal, *MSBase, startList->second);
    MenuSystemMenuArray(MSFinal);
    MSFinal->StartMenuCode = start;
    if (On("IncludeLocationOverride") && CheckLocationOverrideFile())
        MSFinal->OverrideDirLocations = GetLocationOverride(Text("LocationOverrideFileIF"));
    const std::string json = engine::json::ToJson(*MSFinal, true);
    engine::Log::Info("{}", json);
    const std::string target = Text("OutPutMenuSysFilenameIF");
    if (!Report(SaveTextFile(target, json, true), "Menu system " + target))
        return false;
    AddtoStatus("Menu system written " + target);
    return true;
}
