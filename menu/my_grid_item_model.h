#pragma once
// One tile of the main menu's level grid, made by the grid builders and bound to a cell by
// the grid adapter.
#include "core/app/app.h"
#include "core/menu_system/menu_item_type.h"

#include <string>

struct MyGridItemModel {
    std::string LevelCode;  // for MZVid tiles the library video's id
    // For MZVid tiles a marker: 0 no icon, -1 icon cropped, other: icon whole.
    int VersionNo = 0;
    std::string title;
    int Difficulty = 0;
    int Score = 0;
    int MaxScore = 0;
    int BonusScore = 0;  // 0 hides the badge
    BaseColorRange BCR;
    bool DownLoadedImage = false;
    enumMenuItemType MenuItemType = enumMenuItemType::Game;
};
