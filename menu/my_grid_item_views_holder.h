#pragma once
// The views of one grid cell, found below the cell's root by their paths, and what the cell
// shows now. The cell's button has one listener at a time, replaced at every bind.
#include "core/menu_system/menu_item_type.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

#include <functional>
#include <optional>
#include <string>

class IconImageBehaviour;
class BonusDiffs;

class MyGridItemViewsHolder : public engine::Behaviour {
  public:
    // Paths of the views below the cell's root.
    static constexpr const char* kIcon = "IconSprite";
    static constexpr const char* kPanel = "IconSprite/Panel";
    static constexpr const char* kDescription = "IconSprite/Panel/SceneDescriptionTM";
    static constexpr const char* kOverlay = "IconSprite/OverlayImage";
    static constexpr const char* kBonus = "IconSprite/Panel/RightPanel/BonusPrefab";
    static constexpr const char* kScore = "IconSprite/Panel/RightPanel/LevelScoreTM";
    static constexpr const char* kDownloaded = "IconSprite/Panel/RightPanel/DownLoadedImage";

    engine::Ref<engine::ui::Label> SceneDesciption;
    engine::Ref<engine::ui::Image> LevelIconSprite;
    engine::Ref<engine::ui::Button> LevelButton;
    engine::Ref<engine::ui::Image> TextPanel;
    engine::Ref<engine::ui::Image> overlayImage;
    // The bonus badge: one ball picture per bonus difference found.
    engine::Ref<BonusDiffs> BonusDiffObj;
    engine::Ref<engine::ui::Label> LevelScore;
    engine::Ref<engine::ui::Image> DownLoadedImage;
    engine::Ref<IconImageBehaviour> iconRemoteImageBehaviour;

    enumMenuItemType MenuItemType = enumMenuItemType::Game;
    // Set until the cell is first bound, so the first bind sets up every view.
    bool neverBound = true;
    std::string LevelCode;
    int VersionNo = 0;
    std::string SourceFile;
    int ItemIndex = -1;

    void CollectViews();
    // The button's only listener from now on; an empty one leaves it with none.
    void SetButtonAction(std::function<void()> action);
    void SetDownLoadedImage();
    void OnDestroy() override;

  private:
    std::optional<engine::EventToken> buttonToken_;
    bool subscribed_ = false;
};
