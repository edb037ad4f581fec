#pragma once
// The game's catalogue, read from the menu-system JSON at sign-in and kept in App::MS:
// the menu lists with their levels and sub-menus, developer levels, display orders, where
// scene files live and the video-grid game's built-in levels. After reading, Init builds
// the run-time indexes (maps, which the JSON leaves out). The object also holds the
// navigation between menus: the list on show and the stack of lists left for sub-menus.
#include "core/menu_system/menu_system_db_record.h"
#include "core/menu_system/menu_system_file_locations.h"
#include "core/menu_system/menu_system_item.h"
#include "core/menu_system/menu_system_list.h"
#include "core/menu_system/menu_system_moszel_levels.h"
#include "core/menu_system/menu_system_sort_orders.h"

#include <boost/describe.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct MenuSystem {
    std::string StartMenuCode = "MAIN";
    std::optional<std::vector<std::shared_ptr<::MenuList>>> MenuList;
    std::string code = "MAIN";
    std::string tag = "DEV";  // release tag; the database key when saved
    bool ForceLevelFile = false;
    int VersionNo = 1;
    std::optional<std::vector<std::string>> DevLevels;
    std::shared_ptr<ZarvoFileLocations> OverrideDirLocations;
    std::shared_ptr<MenuSortOrders> OverrideMenuSortOrders;
    std::shared_ptr<MZFileList> MoszelLevels;
    // Run-time index of MenuList by code; not in the JSON. Of two lists with one code the
    // first is kept.
    std::map<std::string, std::shared_ptr<::MenuList>> MenuListDict;

    // The menu system read from JSON text and prepared with Init; null on bad JSON, with
    // the reason in `error` when given.
    static std::shared_ptr<MenuSystem> ReadJson(std::string_view text,
                                                std::string* error = nullptr);

    // After reading: builds MenuListDict and the sort orders' and built-in levels' indexes.
    void Init();
    void CreateDict();
    // The list with that code (the index rebuilt first when empty), or null.
    std::shared_ptr<::MenuList> RetMenuList(const std::string& listCode);

    // Navigation. The list on show is the start menu until another is opened.
    std::shared_ptr<::MenuList> CurrentMenuList();
    // Opens a sub-menu: the current code goes on the stack. An unknown code changes nothing.
    void ChangeMenu(const std::string& listCode);
    // The list of the last code on the stack; the current list when the stack is empty.
    std::shared_ptr<::MenuList> ParentMenuList();
    // Back to the last code on the stack; nothing when the stack is empty.
    void ChangeToParent();
    void AddParent(const std::string& listCode) { ParentMenuListCodes.push_back(listCode); }
    void RemoveLastParent();
    const std::string& currentMenuListCode() const { return CurrentMenuListCode; }
    const std::vector<std::string>& parentMenuListCodes() const { return ParentMenuListCodes; }

    // The first entry over the lists in order whose LevelCode is the code exactly; the
    // version is not compared.
    std::shared_ptr<MenuListItem> FindLevel(const std::string& LevelCode, int Version = 0) const;
    // The sort order of a list from the game-wide menu system (App::MS), whatever object
    // it is called on; none without sort orders or without one for the code.
    std::optional<MenuSortOrder> GetMenuSortOrder(const std::string& MenuCode) const;

    // Web folders (see ZarvoFileLocations); "" without file locations or for a code that
    // is not a plain name.
    std::string ReturnWebScenePath(const std::string& SceneCode);
    std::string ReturnWebLevelPath(const std::string& LevelCode);

    // Sets code and tag and saves the record {JSON, code, tag} through the registered
    // database: collection "MenusBase31", document key the tag, not a player object, not
    // merged. Without a database the write is dropped (logged).
    void SavetoDB(const std::string& code, const std::string& tag);

  private:
    std::string CurrentMenuListCode;
    std::vector<std::string> ParentMenuListCodes;
};
BOOST_DESCRIBE_STRUCT(MenuSystem, (),
                      (StartMenuCode, MenuList, code, tag, ForceLevelFile, VersionNo, DevLevels,
                       OverrideDirLocations, OverrideMenuSortOrders, MoszelLevels, MenuListDict))
