/*
 * Builds the object tree of one level button and stores each view in the matching LevelButton
 * field. It only makes the empty form: texts stay blank and the optional marks hidden until the
 * button's setup methods fill them. Sizes come from menu_layout, and the views are placed relative
 * to the tile or its text panel.
 */
#include "menu/level_button_builder.h"

#include "data/content/load_texture_file.h"
#include "engine/ui/builders.h"
#include "menu/level_button.h"
#include "menu/main_menu_layout.h"
#include "play/bonus_diffs.h"

namespace ui = engine::ui;

LevelButton* CreateLevelButton(engine::Object* parent) {
    ui::Button* button = ui::CreateButton("LevelButton", parent, "");
    engine::Object* o = button->object();
    ui::RectOf(o)->sizeDelta = menu_layout::kLevelButton;
    auto* lb = o->AddComponent<LevelButton>();
    // Each layer covers the whole tile and takes no raycasts, so a tap goes to the button
    // underneath.
    const auto image = [o](const char* name) {
        ui::Image* i = ui::CreateImage(name, o);
        ui::RectOf(i->object())->Stretch();
        i->raycastTarget = false;
        return i;
    };
    lb->BackGroundSprite = image("BackGroundSprite");
    lb->LevelIconSprite = image("LevelIconSprite");
    lb->ISx = lb->LevelIconSprite->object()->AddComponent<LoadTextureFile>();
    lb->LevelBackSprite = image("LevelBackSprite");
    lb->SubMenuSprite = image("SubMenuSprite");
    // Replaces the full stretch given by the helper with a 32-unit sign in the top right corner.
    ui::RectOf(lb->SubMenuSprite->object())->Place({1, 1}, {32, 32}, {-20, -20});
    lb->SuccessSprite = image("SuccessSprite");
    // Without the filled type, the amount that SetupLevelButton computes would not cut the
    // picture.
    lb->SuccessSprite->type = ui::ImageType::Filled;
    lb->SuccessSprite->fillMethod = ui::FillMethod::Vertical;
    lb->TextPanel = image("TextPanel");
    auto* panelRect = ui::RectOf(lb->TextPanel->object());
    panelRect->anchorMin = {0, 0};
    // The panel takes the bottom 0.28 of the tile, about 66 of its 236 units.
    panelRect->anchorMax = {1, menu_layout::kTilePanelHeight};
    panelRect->sizeDelta = {0, 0};
    ui::Label* title =
        ui::CreateLabel("SceneDesciption", lb->TextPanel->object(), "", menu_layout::kTileFont);
    // The 90 units kept free on the right make room for the score label, which is 84 wide.
    ui::RectOf(title->object())->Stretch({6, 0}, {-90, 0});
    lb->SceneDesciption = title;
    ui::Label* score =
        ui::CreateLabel("LevelScore", lb->TextPanel->object(), "", menu_layout::kTileFont);
    ui::RectOf(score->object())->Place({1, 0.5f}, {84, 40}, {-46, 0});
    lb->LevelScore = score;
    ui::Image* mark = ui::CreateImage("DownLoadedImage", o, {1, 1, 1, 0.9f});
    ui::RectOf(mark->object())->Place({0, 1}, {28, 28}, {20, -20});
    mark->raycastTarget = false;
    lb->DownLoadedImage = ui::RectOf(mark->object());
    ui::Image* bonus = ui::CreateImage("BonusPrefab", lb->TextPanel->object());
    ui::RectOf(bonus->object())->Place({1, 0.5f}, {40, 40}, {-110, 0});
    bonus->raycastTarget = false;
    lb->BonusDiffObj = bonus->object()->AddComponent<BonusDiffs>();
    lb->BonusDiffObj->BonusImage = bonus;
    lb->BonusDiffObj->Badge = ui::RectOf(bonus->object());
    // These start hidden because the setup methods turn the arrow and sub-menu sign on only for
    // the forms that need them.
    for (engine::Object* hidden :
         {lb->LevelBackSprite->object(), lb->SubMenuSprite->object(), mark->object()})
        hidden->SetActive(false);
    return lb;
}
