/*
 * Turns a menu list into tiles for the level grid. CreateMenuList flattens the list and its
 * sub-menus through Gather and Place, which call each other. SortLevelButtons filters the result
 * and orders it by difficulty, then moves some groups behind others. loadOSALevelButtons applies
 * the last filters, makes a tile for each remaining level, pads rows with blanks and appends
 * everything to App::GridMenuItems. App::CSI has to exist before sorting or loading, while the
 * menu system and the level scores may be absent.
 */
#include "menu/zr_grid_setup.h"

#include "core/app/app.h"
#include "core/menu_system/menu_system.h"
#include "core/player/level_states.h"
#include "core/zrf/zrf_file_names.h"
#include "core/zrf/zrf_level_cache.h"
#include "core/zrf/zrf_screen.h"
#include "engine/core/log.h"
#include "menu/difficulty_bands.h"
#include "menu/menu_scene_display.h"
#include "menu/my_grid_item_model.h"
#include "menu/video_grid_tiles.h"
#include "play/score_rules.h"

#include <algorithm>
#include <array>
#include <set>

namespace {

// Difficulty values 0 to 10 have their two buckets each; values outside go to the nearest end.
constexpr int kMaxBucketDifficulty = 10;

int BucketDifficulty(int d) {
    return std::clamp(d, 0, kMaxBucketDifficulty);
}

// A hyphen in the level code marks a playable level. Gather applies the same test to sort entries.
bool IsLevel(const MenuListItem& item) {
    return item.LevelCode.find('-') != std::string::npos;
}

// An orientation other than "P", an empty one included, counts as landscape.
bool FitsOrientation(const MenuListItem& item, bool ShowPortrait) {
    return ShowPortrait ? item.orientation == "P" : item.orientation != "P";
}

bool ShowDevLevels() {
    return App::US && App::US->IUS.ShowDevLevels;
}

// Both groups keep their inner order: A, B*, C, D* becomes A, C, B*, D* when the starred items go
// behind. Because of this, a later call outranks an earlier one without undoing its order.
template <typename Pred>
void MoveBehind(std::vector<std::shared_ptr<MenuListItem>>& items, Pred behind) {
    std::stable_partition(items.begin(), items.end(), [&](const auto& i) { return !behind(*i); });
}

// The predicate gets a dereferenced pointer, which relies on OrderedItems refusing null items.
template <typename Pred>
void Drop(std::vector<std::shared_ptr<MenuListItem>>& items, Pred drop) {
    items.erase(std::remove_if(items.begin(), items.end(), [&](const auto& i) { return drop(*i); }),
                items.end());
}

}  // namespace

// The first item with a name wins. index_ stores the position in items_, so the two have to grow
// together.
void ZRGridSetup::OrderedItems::Add(const std::shared_ptr<MenuListItem>& item) {
    if (!item || Contains(item->name))
        return;
    index_.emplace(item->name, items_.size());
    items_.push_back(item);
}

void ZRGridSetup::CreateMenuList(const MenuList& ML, OrderedItems& MenuSODict,
                                 bool IncludeSubDirectory, bool ShowPortrait) {
    std::vector<std::string> gathered;
    Gather(ML, MenuSODict, IncludeSubDirectory, ShowPortrait, gathered);
}

// The item is placed before the contents of its sub-menu. A name that is already present also
// stops the descent, so its sub-menu is not opened again.
void ZRGridSetup::Place(const std::shared_ptr<MenuListItem>& item, OrderedItems& into,
                        bool IncludeSubDirectory, bool ShowPortrait,
                        std::vector<std::string>& gathered) {
    if (!item || into.Contains(item->name))
        return;
    into.Add(item);
    if (!IncludeSubDirectory || !item->IsSubDirectory())
        return;
    // If the sub-menu cannot be found, the item itself still stays in the result.
    auto sub = App::MS ? App::MS->RetMenuList(item->SubMenuCode) : nullptr;
    if (!sub) {
        engine::Log::Warning("menu grid: sub-menu {} of {} names no list", item->SubMenuCode,
                             item->name);
        return;
    }
    Gather(*sub, into, IncludeSubDirectory, ShowPortrait, gathered);
}

void ZRGridSetup::Gather(const MenuList& ML, OrderedItems& into, bool IncludeSubDirectory,
                         bool ShowPortrait, std::vector<std::string>& gathered) {
    if (!ML.MenuListItems || ML.MenuListItems->empty())
        return;
    // A list is gathered once per build: a second visit could add nothing, and a sub-menu
    // that contains itself would never end.
    if (std::find(gathered.begin(), gathered.end(), ML.code) != gathered.end()) {
        engine::Log::Warning("menu grid: menu list {} is reached twice (a sub-menu loop?)",
                             ML.code);
        return;
    }
    gathered.push_back(ML.code);
    const auto& items = *ML.MenuListItems;

    // In portrait a list with code MAIN looks for a sort order under MAINPORT first and falls back
    // to MAIN.
    std::optional<MenuSortOrder> order;
    if (App::MS) {
        if (ShowPortrait)
            order = App::MS->GetMenuSortOrder(ML.code + "PORT");
        if (!order)
            order = App::MS->GetMenuSortOrder(ML.code);
    }
    if (order && order->MenuItemName) {
        for (const std::string& entry : *order->MenuItemName) {
            if (into.Contains(entry))
                continue;
            const bool levelCode = entry.find('-') != std::string::npos;
            // The first match is taken. An entry without a hyphen therefore places one item of its
            // scene here, and the scene's other items follow in the list-order pass below.
            auto match = std::find_if(items.begin(), items.end(), [&](const auto& i) {
                return i && (levelCode ? i->LevelCode == entry : i->SceneCode() == entry);
            });
            if (match == items.end()) {
                engine::Log::Info("menu grid: sort entry {} of {} names no item", entry, ML.code);
                continue;
            }
            if (levelCode)
                into.Add(*match);
            else
                Place(*match, into, IncludeSubDirectory, ShowPortrait, gathered);
        }
    }
    // Adds what the sort order left out, in list order; Place skips names that are already there.
    for (const auto& item : items)
        Place(item, into, IncludeSubDirectory, ShowPortrait, gathered);
}

bool ZRGridSetup::IsCompleted(MenuListItem& item, const MenuList& ML) {
    const LevelStates* LS = App::UserLevelScores.get();
    MenuSystem* MS = App::MS.get();
    const int all = item.Score(LS, ML.ScoreByIndividualLevels, MS, false);
    const int bonus = item.Score(LS, ML.ScoreByIndividualLevels, MS, true);
    // The bonus is taken out of the full score first: 120 with a bonus of 20 is tested as 100 and
    // 20.
    if (ZRF::X::LevelCompleted(all - bonus, bonus, item.MaxScore(MS, true), item.ShowSceneALL))
        return true;
    // With recalculation on, the scores alone decide and the stored state is ignored.
    if (App::CSI->ReCalcCompletedScore || !App::UserLevelScores)
        return false;
    const LevelState* state = App::UserLevelScores->Item(item.LevelCode);
    if (!state)
        return false;
    const int difficulty = App::US ? App::US->UC.GetThisGameDifficulty() : 0;
    // At difficulty 2 a stored CompletedDifficulty of 2 or 3 is enough, but 1 is not, even with
    // Completed set. Below difficulty 1 the Completed flag is enough.
    return state->CompletedDifficulty >= difficulty || (difficulty < 1 && state->Completed);
}

std::vector<std::shared_ptr<MenuListItem>> ZRGridSetup::SortLevelButtons(const MenuList& ML,
                                                                         bool ShowPortrait) {
    OrderedItems gathered;
    CreateMenuList(ML, gathered, true, ShowPortrait);

    std::array<std::vector<std::shared_ptr<MenuListItem>>, 2 * (kMaxBucketDifficulty + 1)> buckets;
    std::set<std::string> codes;
    const MenuListItem* previous = nullptr;
    for (const auto& item : gathered.items()) {
        if (!FitsOrientation(*item, ShowPortrait) || !IsLevel(*item))
            continue;
        if (!codes.insert(item->LevelCode).second) {
            engine::Log::Warning("menu grid: level {} ({}) is listed twice; the first is shown",
                                 item->LevelCode, item->name);
            continue;
        }
        const int d = item->DifficultyVal();
        // Compares with the last accepted level, so skipped items do not break a run of the same
        // scene.
        const bool follows = previous && previous->DifficultyVal() == d &&
                             previous->SceneCode() == item->SceneCode();
        // Even buckets hold a scene's first level, odd ones those that follow it. At difficulty 3,
        // levels S1, S2 and T1 go to buckets 6, 7 and 6, which gives the order S1, T1, S2.
        buckets[2 * BucketDifficulty(d) + (follows ? 1 : 0)].push_back(item);
        previous = item.get();
    }
    std::vector<std::shared_ptr<MenuListItem>> ordered;
    for (auto& bucket : buckets)
        ordered.insert(ordered.end(), bucket.begin(), bucket.end());

    const CurrentSettings& csi = *App::CSI;
    // The order of these steps sets the rank, the last one being the strongest: a completed
    // ordinary level still comes before a special one that is not completed.
    if (csi.ShowSceneALL)
        MoveBehind(ordered, [](const MenuListItem& i) { return i.ShowSceneALL; });
    else
        Drop(ordered, [](const MenuListItem& i) { return i.ShowSceneALL; });
    MoveBehind(ordered, [](const MenuListItem& i) { return i.Additional; });
    MoveBehind(ordered, [&](MenuListItem& i) { return IsCompleted(i, ML); });
    if (csi.ShowIsSpecial || ShowDevLevels())
        MoveBehind(ordered, [](const MenuListItem& i) { return i.IsSpecial; });
    else
        Drop(ordered, [](const MenuListItem& i) { return i.IsSpecial; });
    return ordered;
}

void ZRGridSetup::loadOSALevelButtons(const std::shared_ptr<MenuList>& ML, MenuSceneDisplay* SD,
                                      bool IncludeInfo, bool ShowPortrait) {
    if (SD) {
        // Done before the checks below, so the screen is updated even when there is nothing to
        // show.
        SD->SceneStarted = false;
        SD->SetLoginSecretButtons();
    }
    if (!ML) {
        engine::Log::Warning("menu grid: there is no menu list to show");
        return;
    }
    const auto ordered = SortLevelButtons(*ML, ShowPortrait);
    const int cols = ZRF::X::GetGridColumnCountWidth();
    // Returning here leaves App::GridMenuItems as it was, without even an info tile.
    if (ordered.empty()) {
        engine::Log::Info("menu grid: menu list {} has no level to show", ML->code);
        return;
    }
    const DifficultyBands bands = SD ? SD->Bands : DifficultyBands::Default();
    const CurrentSettings& csi = *App::CSI;
    const bool devLevels = ShowDevLevels();
    std::vector<std::shared_ptr<MyGridItemModel>> tiles;
    int count = 0;
    if (IncludeInfo) {
        auto info = std::make_shared<MyGridItemModel>();
        info->MenuItemType = enumMenuItemType::Info;
        tiles.push_back(std::move(info));
        // The info tile takes up a cell, so the row arithmetic has to count it.
        count = 1;
    }
    auto addBlanks = [&](int difficulty) {
        // With 4 columns and 6 tiles this adds 2 blanks. On a full row, such as 8 tiles, it adds a
        // whole row of 4.
        const int n = cols - count % cols;
        for (int i = 0; i < n; ++i) {
            auto blank = std::make_shared<MyGridItemModel>();
            blank->MenuItemType = enumMenuItemType::Blank;
            blank->Difficulty = difficulty;
            blank->BCR = bands.GetDifficultyBCR(difficulty);
            tiles.push_back(std::move(blank));
        }
        count += n;
    };
    // -1 means that no level tile has been made yet, so no blanks come before the first one.
    int previousD = -1;
    int number = 1;
    const LevelStates* LS = App::UserLevelScores.get();
    MenuSystem* MS = App::MS.get();
    for (const auto& item : ordered) {
        if (!devLevels) {
            // An empty tag on either side lets the level through. The test is a substring search,
            // so a tag inside a longer one matches too.
            if (!csi.SceneTags.empty() && !item->MenuTags.empty() &&
                item->MenuTags.find(csi.SceneTags) == std::string::npos)
                continue;
            if (item->IsDevLevel())
                continue;
        }
        // This applies even when developer levels are shown, so a special level that
        // SortLevelButtons kept can still be dropped here.
        if (item->IsSpecial && !csi.ShowSpecialLevels)
            continue;
        auto tile = std::make_shared<MyGridItemModel>();
        tile->MenuItemType = item->IsSpecial ? enumMenuItemType::Moszel : enumMenuItemType::Game;
        tile->LevelCode = item->LevelCode;
        tile->VersionNo = item->VersionNo;
        tile->title = item->title;
        tile->Difficulty = item->Difficulty;
        tile->Score = item->Score(LS, ML->ScoreByIndividualLevels, MS);
        tile->BonusScore = item->Score(LS, ML->ScoreByIndividualLevels, MS, true);
        tile->MaxScore = item->MaxScore(MS, false);
        const int d = item->DifficultyVal();
        tile->BCR = bands.GetDifficultyBCR(d);
        tile->DownLoadedImage = ZRF::X::IsLevelVideoCached(*item);

        // With 4 columns and three tiles of difficulty 1, a tile of difficulty 2 first gets one
        // blank and then starts the second row. The blank carries the old difficulty and so its
        // band colour.
        if (previousD != -1 && previousD != d && count % cols != 0)
            addBlanks(previousD);
        // Numbers count shown levels only, starting at 1; filtered levels, blanks and the info
        // tile use none. The number is stored in the shared menu item, not in the tile.
        item->number = number;
        if (count < cols * cols + 1)
            VideoGridTiles::Current().SetConnectDownloadText();
        tiles.push_back(std::move(tile));
        ++number;
        ++count;
        previousD = d;
    }
    addBlanks(previousD);

    if (!App::GridMenuItems)
        App::GridMenuItems = std::make_shared<std::vector<std::shared_ptr<MyGridItemModel>>>();
    // Tiles already in the list stay in front. Calling this twice without emptying the list adds
    // the tiles twice.
    App::GridMenuItems->insert(App::GridMenuItems->end(), tiles.begin(), tiles.end());
}
