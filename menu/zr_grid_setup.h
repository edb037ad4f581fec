#pragma once
// This game's tiles of the main menu's level grid: which levels of a menu list are shown
// (orientation, scene tags, developer and special levels, show-all levels), in which order
// (difficulty, a scene's first level before its later ones, completed levels last), and the
// blank tiles that start each difficulty on a new row. Appends to App::GridMenuItems. No
// state of its own; bad menu data (repeated level codes, sort entries that name nothing,
// sub-menus that contain themselves) is skipped with a log line.
#include "core/menu_system/menu_system_item.h"
#include "core/menu_system/menu_system_list.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class MenuSceneDisplay;

class ZRGridSetup {
  public:
    // Items by name in the order they were first placed.
    class OrderedItems {
      public:
        bool Contains(const std::string& name) const { return index_.count(name) != 0; }
        void Add(const std::shared_ptr<MenuListItem>& item);
        const std::vector<std::shared_ptr<MenuListItem>>& items() const { return items_; }

      private:
        std::map<std::string, std::size_t> index_;
        std::vector<std::shared_ptr<MenuListItem>> items_;
    };

    // The tiles of ML appended to App::GridMenuItems. SD may be null (no screen to tell).
    void loadOSALevelButtons(const std::shared_ptr<MenuList>& ML, MenuSceneDisplay* SD,
                             bool IncludeInfo, bool ShowPortrait);
    // The visible levels of ML in grid order.
    std::vector<std::shared_ptr<MenuListItem>> SortLevelButtons(const MenuList& ML,
                                                                bool ShowPortrait);
    // The items of ML, and of its sub-menus when asked, in sort-order then list order.
    void CreateMenuList(const MenuList& ML, OrderedItems& MenuSODict, bool IncludeSubDirectory,
                        bool ShowPortrait);

  private:
    void Gather(const MenuList& ML, OrderedItems& into, bool IncludeSubDirectory, bool ShowPortrait,
                std::vector<std::string>& path);
    void Place(const std::shared_ptr<MenuListItem>& item, OrderedItems& into,
               bool IncludeSubDirectory, bool ShowPortrait, std::vector<std::string>& path);
    static bool IsCompleted(MenuListItem& item, const MenuList& ML);
};
