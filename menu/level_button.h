#pragma once
// The older form of a level tile: one button per menu entry with its title, score, a fill
// for what is still to be found, the difficulty's colours, a mark when the level's video is
// already downloaded, and a back form. A tap opens a sub-menu, starts the level, or goes
// back to the parent menu. LevelScrollButton flings the list of level buttons upwards.
#include "core/app/app.h"
#include "core/menu_system/menu_system_item.h"
#include "engine/core/behaviour.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_grid.h"

#include <memory>
#include <string>

class LoadTextureFile;
class BonusDiffs;

class LevelButton : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Label> LevelScore, SceneDesciption;
    engine::Ref<engine::ui::Image> LevelIconSprite, LevelBackSprite, SubMenuSprite;
    engine::Ref<engine::ui::Image> BackGroundSprite, SuccessSprite, TextPanel;
    float TextPanelAlpha = 0.7f;
    engine::Ref<engine::ui::RectTransform> DownLoadedImage;
    // On the template for a menu that places the buttons: a loader of the level icon from
    // an address, and the bonus badge. The button's own operations leave them alone.
    engine::Ref<LoadTextureFile> ISx;
    engine::Ref<BonusDiffs> BonusDiffObj;

    void OnDestroy() override;

    void SetupLevelButton(std::shared_ptr<MenuListItem> MLi, int Score, int MaxScore,
                          int BonusScore, engine::Object* canvasparent, const BaseColorRange& bcr,
                          bool IsBackButton, bool InitialScreenIcon);
    void SetupBackButton(engine::Object* canvasparent, engine::Vec2 V3pos);
    void DisAbleSprites();
    static std::string LevelButtonText(const std::string& LevelScoreText, const MenuListItem& go);
    void LoadButtonLevel(const std::shared_ptr<MenuListItem>& MLi);
    void SetupDownLoadedImage(const MenuListItem& Mli);
    void SetDownLoadedImage(const MenuListItem& Mli);
    void VideoResolutionChged();

    // How much of the tile the fill covers: nothing once everything is found, and nothing
    // when there is nothing to find.
    static float FillAmount(int Score, int MaxScore);
    const std::shared_ptr<MenuListItem>& MenuItem() const { return thisMenuListItem; }

  private:
    void OnTap(std::shared_ptr<MenuListItem> MLi);
    std::shared_ptr<MenuListItem> thisMenuListItem;
    bool subscribed_ = false;
};

class LevelScrollButton : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::ScrollGrid> LevelScrollRect;

    void ScrollButtonPressed();
};
