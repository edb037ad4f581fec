/*
 * Finds a cell's views by path and keeps its button listener and download mark in step with the
 * tile it shows. CollectViews has to run first, since the other methods work on the references it
 * fills and do nothing while theirs is null. The download mark also refreshes on a screen
 * resolution event, which the cell subscribes to at most once and drops when destroyed.
 */
#include "menu/my_grid_item_views_holder.h"

#include "play/bonus_diffs.h"

#include "core/screen/screen_resolution_chged.h"
#include "core/zrf/zrf_level_cache.h"
#include "engine/core/object.h"
#include "menu/icon_image_behaviour.h"

namespace {

// Null when the path leads nowhere or the object found lacks the component.
template <typename T>
T* Find(engine::Object* root, const char* path) {
    engine::Object* o = root->FindChild(path);
    return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace

void MyGridItemViewsHolder::CollectViews() {
    engine::Object* root = object();
    SceneDesciption = Find<engine::ui::Label>(root, kDescription);
    LevelIconSprite = Find<engine::ui::Image>(root, kIcon);
    LevelButton = Find<engine::ui::Button>(root, kIcon);
    TextPanel = Find<engine::ui::Image>(root, kPanel);
    overlayImage = Find<engine::ui::Image>(root, kOverlay);
    BonusDiffObj = Find<BonusDiffs>(root, kBonus);
    LevelScore = Find<engine::ui::Label>(root, kScore);
    DownLoadedImage = Find<engine::ui::Image>(root, kDownloaded);
    iconRemoteImageBehaviour = Find<IconImageBehaviour>(root, kIcon);
}

void MyGridItemViewsHolder::SetButtonAction(std::function<void()> action) {
    auto* button = LevelButton.get();
    if (!button)
        return;
    // The old listener goes first; otherwise a rebound cell would also run the action of the tile
    // it showed before.
    if (buttonToken_)
        button->onClick.Remove(*buttonToken_);
    buttonToken_.reset();
    if (action)
        buttonToken_ = button->onClick.Add(std::move(action));
}

void MyGridItemViewsHolder::SetDownLoadedImage() {
    auto* mark = DownLoadedImage.get();
    if (!mark)
        return;
    // The mark is switched off explicitly because a reused cell may still show it from a game
    // tile.
    if (MenuItemType != enumMenuItemType::Game) {
        mark->object()->SetActive(false);
        return;
    }
    // The callback reads LevelCode and VersionNo when it runs, so one subscription serves later
    // tiles too. It captures this, which is why OnDestroy must remove it.
    if (!subscribed_)
        subscribed_ = ScreenResolutionChged::AddVRCEvent(this, [this] { SetDownLoadedImage(); });
    mark->object()->SetActive(ZRF::X::ShowLevelDownLoadIcon(LevelCode, VersionNo));
}

void MyGridItemViewsHolder::OnDestroy() {
    if (subscribed_)
        ScreenResolutionChged::RemoveVRCEvent(this);
    subscribed_ = false;
}
