/*
 * Loads the menu's items, fetches the first icons into a pool shared through App, and binds items
 * to the grid's reused cells. SetupGrid waits for the start signal, then StartGrid sizes the cells
 * and launches the data routine, which holds the loading display until enough icons are in or time
 * runs out. OnDataRetrieved then hands the item count to the grid, and UpdateCellViewsHolder fills
 * a cell from Data by its index. Cells are reused, so binding undoes what the previous item left,
 * and icon callbacks check that their cell still shows the same item.
 */
#include "menu/basic_grid_adapter.h"

#include "core/app/app.h"
#include "core/screen/kw_screen_orientation.h"
#include "core/zrf/zrf_file_names.h"
#include "core/zrf/zrf_screen.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/tween_targets.h"
#include "menu/fifo_caching_pool.h"
#include "menu/icon_image_behaviour.h"
#include "menu/icon_source.h"
#include "menu/main_menu_layout.h"
#include "menu/menu_scene_display.h"
#include "menu/my_grid_item_model.h"
#include "menu/my_grid_item_views_holder.h"
#include "play/bonus_diffs.h"

#include <algorithm>
#include <set>

namespace {

constexpr double kGridSignalPoll = 0.05;
constexpr double kItemsPoll = 0.1;
constexpr double kIconsPoll = 0.1;
constexpr double kOverlayFade = 0.2;
// Opaque, so that the texts on it read whatever the icon under it shows.
constexpr float kTextPanelAlpha = 1;
// The preferred cell of one column, in interface units; the grid scales it to its width.
constexpr float kLayoutWidth = menu_layout::kGridCell.x;
constexpr float kLayoutHeight = menu_layout::kGridCell.y;
// The MZVid icon band without its top 13 % and bottom 15 %.
constexpr engine::ui::Rect kCroppedIcon{0, 0.15f, 1, 0.72f};
constexpr engine::ui::Rect kWholeIcon{0, 0, 1, 1};

// The tile's texts in the colour that reads on its text panel.
void SetTextColours(MyGridItemViewsHolder& holder, engine::Color panel) {
    const engine::Color text = engine::ui::ReadableOn(panel);
    for (engine::ui::Label* label : {holder.SceneDesciption.get(), holder.LevelScore.get()})
        if (label)
            label->color = text;
}

// Switches the whole object, unlike SetEnabled on the icon, which leaves the object and what sits
// in it active. A null component is ignored.
void SetActive(engine::Component* c, bool on) {
    if (c)
        c->object()->SetActive(on);
}

engine::Color WithAlpha(engine::Color c, float a) {
    c.a = a;
    return c;
}

}  // namespace

void BasicGridAdapter::Start() {
    Data.clear();
}

void BasicGridAdapter::SetupGrid() {
    StartRoutine(WaitForSignal());
}

engine::Routine BasicGridAdapter::WaitForSignal() {
    // Initialised follows the launch of the data routine, not the arrival of the items, which may
    // still be loading then.
    while (!InitialiseGrid)
        co_await engine::Seconds(kGridSignalPoll);
    StartGrid();
    Initialised = true;
}

void BasicGridAdapter::StartGrid() {
    SetLayoutSizes(ZRF::X::GetGridColumnCountWidth());
    // Two data routines at once would both write Data and the loading text, so the older one is
    // stopped first.
    if (!dataRoutine_.done()) {
        engine::Log::Info("StartGrid: the grid is rebuilt while its data was still loading");
        StopRoutine(dataRoutine_);
    }
    // The null list tells the routine to wait for App::GridMenuItems.
    dataRoutine_ = StartRoutine(FetchMoreItemsFromDataSourceAndUpdate(nullptr));
}

void BasicGridAdapter::SetLayoutSize(engine::ui::LayoutElement* LE, int ColCount) {
    if (!LE || ColCount <= 0)
        return;
    // Both sides are divided by the column count, so the cell keeps its proportions.
    LE->preferredHeight = kLayoutHeight / static_cast<float>(ColCount);
    LE->preferredWidth = kLayoutWidth / static_cast<float>(ColCount);
}

void BasicGridAdapter::SetLayoutSizes(int ColCount) {
    // At least one column, as the widths below are divided by this count.
    ColCount = std::max(1, ColCount);
    // With the setting at 2, this holds for one or two columns and not for three.
    bigText_ = App::CSI->BigTextButtonsColCount >= ColCount;
    if (auto* parent = InfoButtonParent.get()) {
        auto* le = parent->object()->GetComponent<engine::ui::LayoutElement>();
        if (!le)
            le = parent->object()->AddComponent<engine::ui::LayoutElement>();
        SetLayoutSize(le, ColCount);
    }
    SetLayoutSize(CellTemplateLayout.get(), ColCount);
    auto* grid = Grid.get();
    if (!grid)
        return;
    grid->SetColumns(ColCount);
    const auto* rect = grid->object()->GetComponent<engine::ui::RectTransform>();
    const float width = rect ? rect->rect().width : kLayoutWidth;
    // There is one gap fewer than there are columns. A width of 1000 with padding of 20 on each
    // side, spacing of 10 and 3 columns leaves 1000 - 40 - 20 = 940, so each cell is about 313
    // wide.
    const float usable = width - grid->padding.left - grid->padding.right -
                         grid->spacing.x * static_cast<float>(ColCount - 1);
    // The floor of 1 keeps the cell's size positive when the rectangle is still empty or narrower
    // than its padding and gaps.
    const float cellWidth = std::max(1.0f, usable / static_cast<float>(ColCount));
    grid->cellSize = {cellWidth, cellWidth * kLayoutHeight / kLayoutWidth};
}

void BasicGridAdapter::ImageDestroyer(const std::string& /*urlKey*/,
                                      const std::shared_ptr<engine::Texture>& /*texture*/) {
    // The pool's share of the texture ends here; a cell still showing it keeps it until it
    // shows another icon, so nothing visible loses its picture.
}

void BasicGridAdapter::InitPool() {
    if (_ImagesPool)
        return;
    // The pool is held by App, so a later adapter finds the icons already loaded. ImagePoolSize is
    // read just when a pool has to be made.
    if (!App::_Temp_ImagePool)
        App::_Temp_ImagePool =
            std::make_shared<FIFOCachingPool>(App::CSI->ImagePoolSize, &ImageDestroyer);
    _ImagesPool = App::_Temp_ImagePool;
}

void BasicGridAdapter::LoadInitIcon(const std::string& IconCode,
                                    const std::string& OverRideSceneCode) {
    if (IconCode.empty())
        return;
    // The callback holds its own shares of the counter and the pool, so it can finish after this
    // adapter has gone. An icon from an earlier load also adds to that load's counter, not to the
    // current one.
    auto counts = counts_;
    auto pool = _ImagesPool;
    engine::Ref<BasicGridAdapter> self(this);
    icons::Fetch(IconCode, OverRideSceneCode, "", [counts, pool, self, IconCode](icons::Fetched f) {
        // Counted before the texture is checked, so an icon that failed doesn't keep the menu
        // waiting for the timeout.
        if (counts)
            ++counts->finished;
        if (!f.texture) {
            engine::Log::Warning("the icon {} did not load", IconCode);
            return;
        }
        // The pool outlives the menu: an icon arriving after it left is kept.
        if (auto* adapter = self.get())
            adapter->ProcessResult(IconCode, f.texture, f.fromWeb, f.bytes);
        else
            icons::ProcessResult(pool.get(), IconCode, f.texture, f.fromWeb, f.bytes);
    });
}

std::shared_ptr<engine::Texture> BasicGridAdapter::ProcessResult(
    const std::string& IconCode, std::shared_ptr<engine::Texture> result,
    bool AddtoVidDownLoadManager, const std::vector<std::uint8_t>& SaveTexturebytes) {
    if (IconCode.empty())
        return nullptr;
    return icons::ProcessResult(_ImagesPool.get(), IconCode, std::move(result),
                                AddtoVidDownLoadManager, SaveTexturebytes);
}

int BasicGridAdapter::FirstScreenful(int itemCount, int ColCount, bool portrait) {
    // Three columns give 3 * 4 = 12 tiles, or 24 in portrait. The result stays below the item
    // count, so 10 items give 9, and an empty list gives 0 rather than -1.
    const int screen = ColCount * (ColCount + 1) * (portrait ? 2 : 1);
    return std::max(0, std::min(itemCount - 1, screen));
}

int BasicGridAdapter::LoadInit(const Items& newItems) {
    InitPool();
    // A fresh counter for each load; it must be in place before LoadInitIcon copies it.
    counts_ = std::make_shared<InitCounts>();
    const CurrentSettings& csi = *App::CSI;
    // The smallest of pool size, item count and initial load size; negative settings count as 0.
    // It limits the items looked at, not the icons requested, so skipped items use up places too.
    const std::size_t n =
        std::min({static_cast<std::size_t>(std::max(0, csi.ImagePoolSize)), newItems.size(),
                  static_cast<std::size_t>(std::max(0, csi.ImageInitSize))});
    std::set<std::string> asked;
    for (std::size_t i = 0; i < n; ++i) {
        const auto& item = newItems[i];
        if (!item || item->MenuItemType == enumMenuItemType::MZVid)
            continue;
        const std::string code = ZRF::X::SceneCode(item->LevelCode);
        // Skips icons already pooled and codes shared with an earlier item. The insert comes last,
        // so the set holds just the codes that are requested.
        if (code.empty() || _ImagesPool->Get(code) || !asked.insert(code).second)
            continue;
        // Raised before the fetch, so finished can't overtake requested even if the callback comes
        // at once.
        ++counts_->requested;
        LoadInitIcon(code, item->MenuItemType == enumMenuItemType::Moszel
                               ? icons::kMoszelSceneOverride
                               : "");
    }
    return counts_->requested;
}

engine::Routine BasicGridAdapter::FetchMoreItemsFromDataSourceAndUpdate(
    std::shared_ptr<Items> newItems) {
    // Without a list, the routine polls for the one in App and clears it there, so the same list
    // isn't taken again by a later load.
    if (!newItems) {
        while (!App::GridMenuItems)
            co_await engine::Seconds(kItemsPoll);
        newItems = App::GridMenuItems;
        App::GridMenuItems = nullptr;
    }
    LoadInit(*newItems);
    auto counts = counts_;
    // Read again after the wait, during which the column count may have changed since StartGrid.
    const int cols = ZRF::X::GetGridColumnCountWidth();
    SetLayoutSizes(cols);
    const int screenful = FirstScreenful(
        static_cast<int>(newItems->size()), cols,
        KWScreenOrientationManager::CurrentScreenOrientation == KWScreenOrientation::Portrait);

    const double start = engine::Time::realtimeSinceStartup();
    const double timeout = std::max(1, App::CSI->InitIconLoadTimeout);
    // Ends at the first of three events: the pool holds a screenful, all requests have finished or
    // failed, or the timeout, at least one second, has passed. Icons pooled earlier count towards
    // the screenful.
    while (_ImagesPool->CurrentCount() < screenful && counts->finished < counts->requested &&
           engine::Time::realtimeSinceStartup() - start < timeout) {
        // With 20 requested and a screenful of 12, five finished icons show 7 left; after 15 the
        // difference is -3 and the text stays at 0.
        const int expected = std::min(counts->requested, screenful);
        if (expected > 0)
            if (auto* sd = SD.get())
                sd->SetConnectDownloadText(std::clamp(expected - counts->finished, 0, screenful));
        co_await engine::Seconds(kIconsPoll);
    }
    if (counts->finished < counts->requested)
        engine::Log::Warning("the menu opens with {} of {} first icons", counts->finished,
                             counts->requested);
    if (auto* sd = SD.get())
        sd->SceneStarted = true;
    // The grid gets its items before the loading canvases go, so it isn't uncovered while still
    // empty.
    OnDataRetrieved(*newItems);
    if (auto* sd = SD.get())
        sd->HideLoadingCanvases();
}

void BasicGridAdapter::OnDataRetrieved(Items newItems) {
    // Data is replaced before the grid hears the new count, because binding a cell reads Data by
    // index.
    Data = std::move(newItems);
    if (auto* grid = Grid.get())
        grid->SetItemCount(static_cast<int>(Data.size()));
}

void BasicGridAdapter::RetrieveDataAndUpdate(Items newItems) {
    if (!dataRoutine_.done())
        StopRoutine(dataRoutine_);
    // The list is passed as a non-null pointer even when empty, so the routine skips the wait for
    // App's list but still preloads icons and resizes the cells.
    dataRoutine_ = StartRoutine(
        FetchMoreItemsFromDataSourceAndUpdate(std::make_shared<Items>(std::move(newItems))));
}

void BasicGridAdapter::AddItemsAt(int index, const Items& items) {
    // An index past the end appends, and a negative one inserts at the front.
    index = std::clamp(index, 0, static_cast<int>(Data.size()));
    Data.insert(Data.begin() + index, items.begin(), items.end());
    // Data is moved into the parameter and straight back, which avoids a copy and lets the grid
    // take the new count.
    OnDataRetrieved(std::move(Data));
}

void BasicGridAdapter::RemoveItemsFrom(int index, int count) {
    const int size = static_cast<int>(Data.size());
    index = std::clamp(index, 0, size);
    // Limited to what follows the index: of 10 items, index 8 with count 5 removes 2.
    count = std::clamp(count, 0, size - index);
    Data.erase(Data.begin() + index, Data.begin() + index + count);
    OnDataRetrieved(std::move(Data));
}

bool BasicGridAdapter::IsRequestStillValid(int itemIndex, int itemIdexAtRequest) const {
    // A reused cell may hold another index by the time its icon arrives, and the list may have
    // become shorter than that index.
    return itemIndex == itemIdexAtRequest && itemIndex >= 0 &&
           itemIndex < static_cast<int>(Data.size());
}

void BasicGridAdapter::OnCellViewsHolderCreated(MyGridItemViewsHolder& holder) {
    holder.CollectViews();
    if (auto* icon = holder.iconRemoteImageBehaviour.get()) {
        // A cell may be created before the first load, so the pool is made here if needed.
        InitPool();
        icon->InitializeWithPool(_ImagesPool);
        icon->_LoadingTexture = LoadingTexture;
        icon->_ErrorTexture = ErrorTexture;
    }
}

void BasicGridAdapter::PlaceInfoButton(engine::Object* parent, bool show) {
    auto* button = InfoButton.get();
    if (!button || !parent)
        return;
    // One button serves the whole grid and moves between cells. It is stretched after the move,
    // since its size depends on the new parent.
    button->object()->SetParent(parent);
    button->Stretch();
    button->object()->SetActive(show);
}

void BasicGridAdapter::BindIcon(MyGridItemViewsHolder& holder, const std::string& code,
                                const std::string& sceneOverride) {
    auto* icon = holder.iconRemoteImageBehaviour.get();
    if (!icon)
        return;
    // Set before the load starts, because the callback compares it with its own code and may come
    // at once.
    holder.SourceFile = code;
    const int indexAtRequest = holder.ItemIndex;
    engine::Ref<MyGridItemViewsHolder> cell(&holder);
    engine::Ref<BasicGridAdapter> self(this);
    icon->Load(code, sceneOverride, true, [cell, self, code, indexAtRequest](bool, bool) {
        MyGridItemViewsHolder* h = cell.get();
        BasicGridAdapter* adapter = self.get();
        // The overlay is left alone if the cell or the adapter has gone, or if the cell has since
        // taken another icon or index. Otherwise a late icon would uncover a tile that now belongs
        // to a different item.
        if (!h || !adapter || h->SourceFile != code ||
            !adapter->IsRequestStillValid(h->ItemIndex, indexAtRequest))
            return;
        if (auto* overlay = h->overlayImage.get())
            engine::ui::tween::Fade(overlay, 0, kOverlayFade);
    });
}

void BasicGridAdapter::UpdateCellViewsHolder(MyGridItemViewsHolder& holder) {
    if (holder.ItemIndex < 0 || holder.ItemIndex >= static_cast<int>(Data.size()))
        return;
    const MyGridItemModel& model = *Data[static_cast<std::size_t>(holder.ItemIndex)];
    // neverBound covers a new cell, whose initial type may happen to equal the model's and would
    // otherwise skip the first setup.
    const bool changed = holder.neverBound || holder.MenuItemType != model.MenuItemType;
    auto* icon = holder.LevelIconSprite.get();
    auto* panel = holder.TextPanel.get();
    auto* overlay = holder.overlayImage.get();

    // A cell that stops being the information tile gives the shared button back, hidden, before it
    // is filled; otherwise the button would stay on top of the new item.
    if (holder.MenuItemType == enumMenuItemType::Info &&
        model.MenuItemType != enumMenuItemType::Info)
        if (auto* parent = InfoButtonParent.get())
            PlaceInfoButton(parent->object(), false);
    // The previous item may have disabled the picture or cropped it, so both are reset before the
    // cases below change them.
    if (icon) {
        icon->SetEnabled(true);
        icon->uvRect = kWholeIcon;
    }
    // Information and blank tiles load no icon; cancelling keeps the previous item's load from
    // putting its picture on them.
    if (model.MenuItemType != enumMenuItemType::Game &&
        model.MenuItemType != enumMenuItemType::Moszel &&
        model.MenuItemType != enumMenuItemType::MZVid)
        if (auto* iconView = holder.iconRemoteImageBehaviour.get())
            iconView->Cancel();

    switch (model.MenuItemType) {
        case enumMenuItemType::Info:
            holder.SetButtonAction(nullptr);
            // The icon's picture goes, not its object: the information button sits in it.
            if (icon)
                icon->SetEnabled(false);
            if (changed) {
                SetActive(panel, false);
                PlaceInfoButton(icon ? icon->object() : holder.object(), true);
            }
            // Fully transparent, so the button under the overlay can be seen.
            if (overlay)
                overlay->color = WithAlpha(model.BCR.Light, 0);
            break;
        case enumMenuItemType::Game: {
            if (changed) {
                SetActive(panel, true);
                SetActive(icon, true);
            }
            const std::string code = model.LevelCode;
            const int version = model.VersionNo;
            // Code and version are captured by value: the model may be gone from Data by the time
            // the tile is pressed.
            holder.SetButtonAction([code, version] { App::LoadLevel(code, version, true); });
            if (panel)
                panel->color = WithAlpha(model.BCR.Norm, kTextPanelAlpha);
            SetTextColours(holder, model.BCR.Norm);
            if (auto* text = holder.SceneDesciption.get())
                text->text = model.title;
            // Runs for each level bound, so the display follows the difficulty of the levels as
            // they scroll in.
            if (auto* sd = SD.get())
                sd->GridScrollChanged(model.Difficulty);
            if (auto* score = holder.LevelScore.get())
                score->text = std::to_string(model.Score) + "/" + std::to_string(model.MaxScore);
            if (auto* bonus = holder.BonusDiffObj.get())
                bonus->SetNumber(model.BonusScore);
            holder.LevelCode = model.LevelCode;
            holder.VersionNo = model.VersionNo;
            // The colour covers the icon until BindIcon's callback fades it. It is set before
            // BindIcon, so it can't overwrite a fade that has already begun.
            if (overlay)
                overlay->color = model.BCR.Norm;
            BindIcon(holder, ZRF::X::SceneCode(model.LevelCode), "");
            break;
        }
        case enumMenuItemType::Blank:
            holder.SetButtonAction(nullptr);
            if (icon)
                icon->SetEnabled(false);
            if (changed) {
                SetActive(panel, false);
                SetActive(icon, true);
            }
            // Opaque, so the tile is a plain patch of its light colour.
            if (overlay)
                overlay->color = WithAlpha(model.BCR.Light, 1);
            // With no source file, a late callback for the former icon no longer matches this
            // cell.
            holder.SourceFile.clear();
            break;
        case enumMenuItemType::Moszel:
        case enumMenuItemType::MZVid: {
            SetActive(panel, true);
            SetActive(icon, true);
            const std::string code = model.LevelCode;
            const enumMenuItemType type = model.MenuItemType;
            holder.SetButtonAction([code, type] { App::LoadMoszel(code, type); });
            // The title's panel in the tile's colour band, as a level's, the texts readable on it.
            if (panel)
                panel->color = WithAlpha(model.BCR.Norm, kTextPanelAlpha);
            SetTextColours(holder, model.BCR.Norm);
            if (auto* text = holder.SceneDesciption.get())
                text->text = model.title;
            if (auto* score = holder.LevelScore.get())
                score->text.clear();
            if (auto* bonus = holder.BonusDiffObj.get())
                bonus->SetNumber(0);
            SetActive(holder.DownLoadedImage.get(), false);
            holder.LevelCode = model.LevelCode;
            holder.VersionNo = model.VersionNo;
            if (overlay)
                overlay->color = model.BCR.Norm;
            if (type == enumMenuItemType::Moszel) {
                BindIcon(holder, ZRF::X::SceneCode(model.LevelCode), icons::kMoszelSceneOverride);
                break;
            }
            // A video tile starts with its overlay transparent, so it doesn't depend on the
            // callback's fade to be seen.
            if (overlay)
                overlay->color = WithAlpha(model.BCR.Norm, 0);
            // For videos the version number selects the picture: 0 shows none, -1 shows the
            // cropped band, and other values show the whole image.
            if (model.VersionNo == 0) {
                if (icon)
                    icon->SetEnabled(false);
                if (auto* iconView = holder.iconRemoteImageBehaviour.get())
                    iconView->Cancel();
                holder.SourceFile.clear();
                break;
            }
            if (model.VersionNo == -1 && icon)
                icon->uvRect = kCroppedIcon;
            // The prefix is part of the stored source file too, so level code "abc" is loaded and
            // compared as "MZVidYT-abc".
            BindIcon(holder, "MZVidYT-" + model.LevelCode, "");
            break;
        }
    }
    // Stored after the switch, because the tests above need the type of the item the cell showed
    // before.
    holder.MenuItemType = model.MenuItemType;
    holder.neverBound = false;
    holder.SetDownLoadedImage();
}
