#pragma once
// Shared set-up of the menu tests: a headless engine with the game-wide state reset, and a
// menu system made in code from short level descriptions.
#include "core/app/app.h"
#include "core/app/kw_games.h"
#include "core/app/main_menu.h"
#include "core/menu_system/menu_system.h"
#include "core/screen/kw_screen_orientation.h"
#include "core/services/menu_services.h"
#include "data/content/fileloader_queue.h"
#include "data/content/simple_file_downloader.h"
#include "data/content/vid_down_load_manager.h"
#include "engine/core/device.h"
#include "engine/testing/harness.h"
#include "menu/zarvo_title.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace menu_test {

// One menu entry: a level when its code holds "-", else a sub-menu of that code.
struct ItemSpec {
    std::string code;
    int difficulty = 1;
    std::string orientation;
    std::string tags;
    bool special = false;
    std::string name;  // the code when empty
};

inline std::shared_ptr<MenuListItem> MakeItem(const ItemSpec& s) {
    auto item = std::make_shared<MenuListItem>();
    item->name = s.name.empty() ? s.code : s.name;
    if (s.code.find('-') != std::string::npos) {
        item->LevelCode = s.code;
        item->title = "Level " + s.code;
        item->VersionNo = 1;
        item->trackerlistarr = std::vector<std::string>{"1", "2"};
        item->Bonustracksarr = std::vector<std::string>{};
    } else {
        item->SubMenuCode = s.code;
    }
    item->Difficulty = s.difficulty;
    item->orientation = s.orientation;
    item->MenuTags = s.tags;
    item->IsSpecial = s.special;
    return item;
}

struct ListSpec {
    std::string code;
    std::vector<ItemSpec> items;
};

struct SortSpec {
    std::string listCode;  // "MAINPORT" for the portrait order of MAIN
    std::vector<std::string> entries;
};

// A menu system with the lists (the first is the start menu "MAIN") and sort orders, in App::MS.
inline std::shared_ptr<MenuSystem> UseMenu(const std::vector<ListSpec>& lists,
                                           const std::vector<SortSpec>& orders = {}) {
    auto ms = std::make_shared<MenuSystem>();
    ms->MenuList.emplace();
    for (const auto& l : lists) {
        auto list = std::make_shared<MenuList>();
        list->code = l.code;
        list->SceneCode = l.code;
        list->name = l.code;
        list->MenuListItems.emplace();
        for (const auto& i : l.items)
            list->MenuListItems->push_back(MakeItem(i));
        ms->MenuList->push_back(list);
    }
    ms->StartMenuCode = lists.empty() ? "MAIN" : lists.front().code;
    ms->OverrideMenuSortOrders = std::make_shared<MenuSortOrders>();
    ms->OverrideMenuSortOrders->MenuSO.emplace();
    for (const auto& o : orders)
        ms->OverrideMenuSortOrders->MenuSO->push_back({o.listCode, o.listCode, o.entries});
    ms->Init();
    App::MS = ms;
    return ms;
}

// Resets what the menu shares with the rest of the game (every class-wide field of the game,
// App::ResetClassState), the screen held in landscape.
inline void ResetMenuState() {
    App::ResetClassState();
    KWScreenOrientationManager::CurrentScreenOrientation = KWScreenOrientation::Landscape;
}

// A landscape screen 5 inches wide: three grid columns.
inline void ThreeColumnScreen() {
    engine::Screen::Set(960, 540, 192);
}

}  // namespace menu_test
