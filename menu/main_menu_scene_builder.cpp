/*
 * Assembles the two main-menu scenes in code. BuildMenuSceneParts makes everything they share:
 * services, canvases, the level grid, the control bar, the panels and a controller object, and
 * connects these through the fields of MenuSceneDisplay and BasicGridAdapter. Each public builder
 * then adds its own menu controller to that object and hands it the display, the adapter and the
 * camera. Clicks go from the buttons to the display, while the grid calls back into the adapter to
 * create and bind its cells. The order matters, as later steps take pointers to objects made
 * earlier.
 */
#include "menu/main_menu_scene_builder.h"

#include "core/app/app.h"
#include "core/app/event_manager.h"
#include "core/app/main_menu.h"
#include "core/dialogs/dialog_display_builder.h"
#include "core/screen/kw_screen_orientation.h"
#include "core/screen/screen_resolution_chged.h"
#include "core/ui/fade_object_in_out.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/builders.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/view.h"
#include "menu/align_osa_menu_grid.h"
#include "menu/basic_grid_adapter.h"
#include "menu/icon_image_behaviour.h"
#include "menu/info_panel.h"
#include "menu/main_menu_layout.h"
#include "menu/main_menu_update.h"
#include "menu/menu_controls_panel.h"
#include "menu/menu_manager.h"
#include "menu/menu_panels_builder.h"
#include "menu/menu_scene_display.h"
#include "menu/my_grid_item_views_holder.h"
#include "menu/tab_select.h"
#include "menu/zarvo_main_menu_update.h"
#include "menu/zarvo_title.h"
#include "menu/zarvo_title_builder.h"
#include "play/bonus_diffs.h"
#include "play/game_handle_key_presses.h"

namespace {

namespace ui = engine::ui;
using namespace menu_layout;

// Makes a 2 by 2 texture of one colour. The pixels are four bytes each in the order red, green,
// blue, alpha, hence the step of 4. Components must lie between 0 and 1, and the cast cuts off the
// fraction: 0.45 becomes 114.75 and is stored as 114.
std::shared_ptr<engine::Texture> Solid(engine::Color c) {
    auto t = engine::Texture::Create(2, 2);
    auto& px = t->MutablePixels();
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = static_cast<std::uint8_t>(c.r * 255);
        px[i + 1] = static_cast<std::uint8_t>(c.g * 255);
        px[i + 2] = static_cast<std::uint8_t>(c.b * 255);
        px[i + 3] = static_cast<std::uint8_t>(c.a * 255);
    }
    return t;
}

ui::UIView* View(engine::Object* o) {
    auto* v = o->AddComponent<ui::UIView>();
    return v;
}

// A panel over the menu; its contents come with the settings and information screens.
ui::UIView* Panel(const char* name, engine::Object* parent) {
    ui::Image* panel = ui::CreateImage(name, parent, kPanelColour);
    // The insets leave 200 units free at each side and 40 above and below, so on the 1920 by 1080
    // reference screen a panel measures 1520 by 1000.
    ui::RectOf(panel->object())->Stretch(kPanelInsetMin, kPanelInsetMax);
    ui::UIView* view = View(panel->object());
    view->showAnimation.scale = true;
    return view;
}

// One cell at the views' paths of MyGridItemViewsHolder.
engine::Object* MakeCell(engine::Object* content, bool bigText) {
    // The object names and their nesting are the paths by which the holder finds its views, so
    // renaming or moving a child here needs the same change there.
    engine::Object* cell = ui::CreateElement("Cell", content)->object();
    ui::Image* icon = ui::CreateImage("IconSprite", cell);
    ui::RectOf(icon->object())->Stretch();
    // The icon carries the click for the whole cell; the overlay, panel and texts above it turn
    // raycasts off so that they do not catch the tap.
    icon->object()->AddComponent<ui::Button>();
    icon->object()->AddComponent<IconImageBehaviour>();
    ui::Image* overlay = ui::CreateImage("OverlayImage", icon->object());
    overlay->raycastTarget = false;
    ui::RectOf(overlay->object())->Stretch();
    ui::Image* panel = ui::CreateImage("Panel", icon->object());
    panel->raycastTarget = false;
    auto* panelRect = ui::RectOf(panel->object());
    panelRect->anchorMin = {0, 0};
    panelRect->anchorMax = {1, kTilePanelHeight};
    // With a zero size delta the panel is exactly as large as its anchors span, so it scales with
    // the cell whatever the column count.
    panelRect->sizeDelta = {0, 0};
    panelRect->SetAnchoredPosition({0, 0});
    const float font = bigText ? kTileBigFont : kTileFont;
    ui::Label* description = ui::CreateLabel("SceneDescriptionTM", panel->object(), "", font);
    description->raycastTarget = false;
    auto* dRect = ui::RectOf(description->object());
    dRect->anchorMin = {0, 0};
    // The caption gets the left 65 percent of the panel, and RightPanel below starts at the same
    // fraction; change both together or they overlap or leave a gap.
    dRect->anchorMax = {0.65f, 1};
    dRect->sizeDelta = {-12, 0};
    dRect->SetAnchoredPosition({6, 0});
    description->alignment = ui::TextAnchor::MiddleLeft;
    engine::Object* right = ui::CreateElement("RightPanel", panel->object())->object();
    auto* rRect = ui::RectOf(right);
    rRect->anchorMin = {0.65f, 0};
    rRect->anchorMax = {1, 1};
    rRect->sizeDelta = {0, 0};
    ui::Image* bonus = ui::CreateImage("BonusPrefab", right);
    bonus->raycastTarget = false;
    bonus->SetEnabled(false);
    ui::RectOf(bonus->object())->Place({0, 0.5f}, {40, 40}, {24, 0});
    // The badge hides by its picture alone: the cell is bound before the badge starts.
    bonus->object()->AddComponent<BonusDiffs>()->BonusImage = bonus;
    ui::Label* score = ui::CreateLabel("LevelScoreTM", right, "", font);
    score->raycastTarget = false;
    ui::RectOf(score->object())->Stretch({44, 0}, {-40, 0});
    score->alignment = ui::TextAnchor::MiddleRight;
    ui::Image* downloaded = ui::CreateImage("DownLoadedImage", right, {1, 1, 1, 0.9f});
    downloaded->raycastTarget = false;
    ui::RectOf(downloaded->object())->Place({1, 0.5f}, {28, 28}, {-20, 0});
    // Unlike the badge, this mark is hidden by switching off its whole object.
    downloaded->object()->SetActive(false);
    // Added last, once the whole tree of named children exists.
    cell->AddComponent<MyGridItemViewsHolder>();
    return cell;
}

// A button of the menu's control bar in its slot (0 leftmost of kControlSlots).
ui::Button* ControlButton(const char* name, const char* caption, engine::Object* parent, int slot) {
    ui::Button* b = ui::CreateButton(name, parent, caption);
    // Aims at the middle of the slot: slot 0 gives 0.5 / 6, about 0.083 of the bar, and slot 5
    // gives about 0.917. On a bar 1920 units wide each slot is 320 wide, so the 220-unit buttons
    // stay apart; below 1320 units they would overlap.
    const float x = (static_cast<float>(slot) + 0.5f) / static_cast<float>(kControlSlots);
    ui::RectOf(b->object())->Place({x, 0.5f}, kControlButton);
    return b;
}

// What both menu scenes hold; the controller is added by each.
struct MenuSceneParts {
    // Already carries the key handling, the display, the grid adapter and the tab selection when
    // the builders receive it.
    engine::Object* controller = nullptr;
    engine::Object* camera = nullptr;
    MenuSceneDisplay* sd = nullptr;
    BasicGridAdapter* bga = nullptr;
    ui::Canvas* panels = nullptr;
};

// Builds the shared part from the bottom up: services first, then the menu canvas, the panel
// canvas above it, and last the controller that refers to views on both. It leaves out the menu
// controller, so a scene built from this alone would have nothing to drive it.
MenuSceneParts BuildMenuSceneParts() {
    engine::Object* camera = engine::Object::Create("Main Camera");
    engine::Object::Create("EventManager")->AddComponent<EventManager>();
    // The menu's flags and sleep policy; the first one made in the run is kept.
    engine::Object::Create("MainMenu")->AddComponent<MainMenu>();
    engine::Object* screen = engine::Object::Create("ScreenHandling");
    screen->AddComponent<ScreenResolutionChged>();
    screen->AddComponent<KWScreenOrientationManager>();
    CreateDialogDisplay();
    CreateTitleBanner();

    // The three canvases are stacked by their order numbers: the menu at 10, its panels at 11 and
    // the older scene's settings canvas at 12, all below the title banner's 990.
    ui::Canvas* canvas = ui::CreateCanvas("MenuCanvas", kMenuOrder, kReference);
    engine::Object* root = canvas->object();
    ui::Image* background = ui::CreateImage("MenuBackground", root);
    ui::RectOf(background->object())->Stretch();
    background->raycastTarget = false;

    ui::Image* header = ui::CreateImage("GradientFadePanel", root, kHeaderColour);
    auto* headerRect = ui::RectOf(header->object());
    headerRect->anchorMin = {0, 1};
    headerRect->anchorMax = {1, 1};
    // The pivot on the top edge makes the header's height extend downwards from the edge of the
    // screen.
    headerRect->pivot = {0.5f, 1};
    headerRect->sizeDelta = {0, kHeaderHeight};
    headerRect->SetAnchoredPosition({0, 0});
    header->raycastTarget = false;

    // The grid fills its area from below the header (AlignOSAMenuGrid keeps it there).
    ui::RectTransform* gridArea = ui::CreateElement("GridArea", root);
    // The bottom inset keeps the grid clear of the control bar. The top inset is zero because the
    // header's height is taken off on the grid itself, two lines below; taking it off here too
    // would count it twice.
    gridArea->Stretch({kGridMargin, kControlsHeight}, {-kGridMargin, 0});
    ui::ScrollGrid* grid = ui::CreateScrollGrid("LevelGrid", gridArea->object());
    // On the reference screen this leaves the grid 1840 units wide and 820 high: 1080 less 110 for
    // the controls and 150 for the header.
    ui::RectOf(grid->object())->Stretch({0, 0}, {0, -kHeaderHeight});
    grid->spacing = {kGridSpacing, kGridSpacing};
    auto* align = grid->object()->AddComponent<AlignOSAMenuGrid>();
    // DestRT is the rectangle that gets adjusted and SourceRT the header it is measured against.
    align->DestRT = ui::RectOf(grid->object());
    align->SourceRT = headerRect;

    ui::RectTransform* infoParent = ui::CreateElement("InfoButtonParent", root);
    // Keeps a layout group from moving or sizing this holder of the info button.
    infoParent->object()->AddComponent<ui::LayoutElement>()->ignoreLayout = true;
    ui::Button* info = ui::CreateButton("InfoButton", infoParent->object(), "i");
    // Starts hidden; the adapter receives both the button and its parent further down.
    info->object()->SetActive(false);

    ui::Image* controls = ui::CreateImage("MenuControlsPanel", root, kControlsColour);
    auto* cRect = ui::RectOf(controls->object());
    cRect->anchorMin = {0, 0};
    cRect->anchorMax = {1, 0};
    // Mirrors the header: the pivot on the bottom edge makes the bar grow upwards.
    cRect->pivot = {0.5f, 0};
    cRect->sizeDelta = {0, kControlsHeight};
    cRect->SetAnchoredPosition({0, 0});
    auto* mcp = controls->object()->AddComponent<MenuControlsPanel>();
    mcp->ControlsPanel = View(controls->object());
    ui::Button* exit = ControlButton("ExitButton", "Exit", controls->object(), 0);
    ui::Button* setup = ControlButton("SetupButton", "Settings", controls->object(), 1);
    ui::Button* secret = ControlButton("SecretSetupButton", "Dev", controls->object(), 2);
    ui::Button* leaderboard = ControlButton("LeaderboardButton", "Scores", controls->object(), 3);
    ui::Button* login = ControlButton("LoginButton", "Sign in", controls->object(), 4);
    ui::Button* google = ControlButton("GoogleLoginButton", "Google", controls->object(), 5);
    ui::Label* frameRate = ui::CreateLabel("FrameRateText", root, "", 24);
    ui::RectOf(frameRate->object())->Place({1, 1}, {200, 40}, {-110, -20});

    // One order above the menu canvas, so that the panels cover the grid and the control bar.
    ui::Canvas* panels = ui::CreateCanvas("UserSetupCanvas", kMenuOrder + 1, kReference);
    ui::UIView* setupPanel = Panel("UserSetupPanel", panels->object());
    ui::UIView* infoPanel = Panel("InformationPanel", panels->object());
    ui::UIView* infoPortrait = Panel("InformationPanel_Portrait", panels->object());
    ui::UIView* loginPanel = Panel("LoginPanel", panels->object());
    ui::Button* startUpExit = ui::CreateButton("StartUpExit", panels->object(), "Exit");
    ui::RectOf(startUpExit->object())->Place({1, 0}, kControlButton, {-140, 60});

    engine::Object* controller = engine::Object::Create("ZarvoMainMenuUpdate");
    controller->AddComponent<GameHandleKeyPresses>();
    auto* sd = controller->AddComponent<MenuSceneDisplay>();
    sd->Cam = background;
    sd->GradientFadePanel = header;
    sd->MCP = mcp;
    sd->ExitButton = exit;
    sd->SecretSetupButton = secret;
    sd->LeaderboardButton = leaderboard;
    sd->LoginButton = ui::RectOf(login->object());
    sd->GoogleLoginButton = ui::RectOf(google->object());
    sd->FrameRateText = frameRate;
    // The mask is not made here but looked up on the grid's object, so the grid has to exist by
    // now.
    sd->GridRectMask2D = grid->object()->GetComponent<ui::RectMask>();
    // One preset per column count, 1 to 5.
    for (int i = 0; i < kGridLayPropCount; ++i) {
        // Width and height are divided by the same number, which keeps the cell's shape: 3 columns
        // turn 800 by 450 into about 267 by 150. Entry i describes i + 1 columns, so index 0 is
        // the single column.
        const float cols = static_cast<float>(i + 1);
        sd->GLGProp[static_cast<std::size_t>(i)] = {
            1, {kGridSpacing, kGridSpacing}, {kGridCell.x / cols, kGridCell.y / cols}, {}, i + 1};
    }
    ui::RectTransform* sparkle = ui::CreateElement("HeaderParticleSys", header->object());
    sparkle->Stretch();
    // Stays off until something switches it on through the display's field.
    sparkle->object()->SetActive(false);
    sd->HeaderParticleSys = sparkle;
    sd->UserSetupPanelUIE = setupPanel;
    sd->InformationPanel = infoPanel;
    sd->InformationPanel_Portrait = infoPortrait;
    sd->LoginPanelUIE = loginPanel;
    sd->StartUpExitUIE = View(startUpExit->object());
    sd->UserSetupCanvas = panels;
    BuildUserSetupPanel(setupPanel->object(), sd);
    // The landscape and portrait panels each get contents and an InfoPanel of their own, so a
    // change to what BuildInfoPanel makes shows up in both.
    sd->IFP = BuildInfoPanel(infoPanel->object(), sd);
    sd->IFP_Portrait = BuildInfoPanel(infoPortrait->object(), sd);
    // The click handlers below hold this Ref instead of the raw pointer and test it on each click,
    // so a click that comes when the display is gone does nothing.
    engine::Ref<MenuSceneDisplay> display(sd);
    exit->onClick.Add([display] {
        if (auto* d = display.get())
            d->ExitAppl();
    });
    startUpExit->onClick.Add([display] {
        if (auto* d = display.get())
            d->ExitAppl();
    });
    setup->onClick.Add([display] {
        if (auto* d = display.get())
            d->OpenUserSetup();
    });
    info->onClick.Add([display] {
        if (auto* d = display.get())
            d->OpenInformationPanel();
    });
    leaderboard->onClick.Add([display] {
        if (auto* d = display.get())
            d->ShowLeaderboard();
    });
    // "Sign in" is shown with the sign-in drop-down on: it opens the drop-down; were it shown
    // without, it opens the sign-in panel. "Google" is shown with the drop-down off: a Google
    // sign-in.
    login->onClick.Add([display] {
        if (auto* d = display.get()) {
            if (d->ShowLoginDropDown())
                d->LoginButtonPressed();
            else
                d->LoadLoginButton();
        }
    });
    google->onClick.Add([display] {
        if (auto* d = display.get())
            d->LoginButtonPressed();
    });

    auto* bga = controller->AddComponent<BasicGridAdapter>();
    bga->SD = sd;
    bga->Grid = grid;
    bga->InfoButton = ui::RectOf(info->object());
    bga->InfoButtonParent = infoParent;
    // Plain grey stands in while a picture loads, and dark red marks one that failed.
    bga->LoadingTexture = Solid({0.6f, 0.6f, 0.6f, 1});
    bga->ErrorTexture = Solid({0.45f, 0.1f, 0.1f, 1});
    engine::Ref<BasicGridAdapter> adapter(bga);
    // Chooses the font size when a cell is made: with BigTextButtonsColCount at 2, grids of one or
    // two columns get the big text and wider ones the small. The choice is not repeated on
    // binding, so a cell keeps its font for as long as it exists. The content's parent must be the
    // object that holds the ScrollGrid, because the column count is read from there.
    grid->createHolder = [adapter](engine::Object* content) {
        return MakeCell(content, App::CSI->BigTextButtonsColCount >=
                                     content->parent()->GetComponent<ui::ScrollGrid>()->columns());
    };
    // Runs once for a new cell, before any entry is known, whereas bindItem runs for each entry
    // the cell comes to show.
    grid->onHolderCreated = [adapter](engine::Object* holder) {
        auto* a = adapter.get();
        auto* cell = holder->GetComponent<MyGridItemViewsHolder>();
        if (a && cell)
            a->OnCellViewsHolderCreated(*cell);
    };
    grid->bindItem = [adapter](engine::Object* holder, int index) {
        auto* a = adapter.get();
        auto* cell = holder->GetComponent<MyGridItemViewsHolder>();
        if (!a || !cell)
            return;
        // The index must be stored before the update, since the adapter is passed only the cell
        // and has no other way to learn which entry to show.
        cell->ItemIndex = index;
        a->UpdateCellViewsHolder(*cell);
    };

    controller->AddComponent<TabSelect>();
    // The values are matched to the struct's fields by position. Controller and camera have the
    // same type, so swapping them would still compile; keep this order in step with the struct.
    return {controller, camera, sd, bga, panels};
}

}  // namespace

void BuildMainMenuScene(engine::Scene&) {
    MenuSceneParts parts = BuildMenuSceneParts();
    // Added after the shared parts, because it is handed the display and the adapter they contain.
    auto* menu = parts.controller->AddComponent<ZarvoMainMenuUpdate>();
    menu->SD = parts.sd;
    menu->BGA = parts.bga;
    menu->MainCamera = parts.camera;
}

void BuildOlderMainMenuScene(engine::Scene&) {
    MenuSceneParts parts = BuildMenuSceneParts();
    // The panel switch's own settings canvas; the screen's panels stay on theirs.
    ui::Canvas* setupCanvas = ui::CreateCanvas("SetupCanvas", kMenuOrder + 2, kReference);
    // The fade sits on the same object as the canvas it fades.
    auto* fade = setupCanvas->object()->AddComponent<FadeObjectInOut>();
    fade->FadeObj = setupCanvas;
    // Made before the menu controller, which receives it as MENMAN.
    auto* manager = parts.controller->AddComponent<MenuManager>();
    manager->SetupCanvas = setupCanvas;
    auto* menu = parts.controller->AddComponent<MainMenuUpdate>();
    menu->SD = parts.sd;
    menu->BGA = parts.bga;
    menu->MENMAN = manager;
    menu->MainCamera = parts.camera;
}
