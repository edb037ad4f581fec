#include "moszel/moszel_scene_builder.h"

#include "core/app/event_manager.h"
#include "core/boot/connecting_panel_builder.h"
#include "core/dialogs/dialog_display.h"
#include "core/dialogs/dialog_display_builder.h"
#include "core/transitions/transitions_builder.h"
#include "core/ui/fade_object_in_out.h"
#include "core/ui/frame_rate_script.h"
#include "engine/core/object.h"
#include "engine/ui/builders.h"
#include "engine/ui/button.h"
#include "menu/icon_image_behaviour.h"
#include "moszel/controller_youtube_player.h"
#include "moszel/edge_lines_control.h"
#include "moszel/gallery_builder.h"
#include "moszel/grid_effects.h"
#include "moszel/grid_properties.h"
#include "moszel/kw_videoplayer.h"
#include "moszel/moszel_main.h"
#include "moszel/moszel_shader_control.h"
#include "moszel/mz_menu_control.h"
#include "moszel/mz_track_click.h"
#include "moszel/tile_grid_view.h"
#include "moszel/video_control.h"
#include "moszel/video_controler_ui.h"

namespace {

namespace ui = engine::ui;

constexpr int kVideoCanvasOrder = 0;
constexpr int kGameCanvasOrder = 1;
constexpr int kBaseCanvasOrder = 2;
constexpr float kWellDoneFontSize = 72;
constexpr float kDevTextFontSize = 18;
constexpr engine::Color kWellDoneColour{1, 0.85f, 0.3f, 1};
constexpr float kFrameLineWidth = 4;

ui::Canvas* FadedCanvas(const char* name, int order, engine::Ref<FadeObjectInOut>& fader) {
    ui::Canvas* canvas = ui::CreateCanvas(name, order);
    auto* fade = canvas->object()->AddComponent<FadeObjectInOut>();
    fade->FadeObj = canvas;
    fader = fade;
    return canvas;
}

}  // namespace

void BuildMoszelScene(engine::Scene&) {
    engine::Object* camera = engine::Object::Create("Main Camera");
    // The shared overlays come from the boot scene; the copies made here remove themselves.
    CreateIrisTransition();
    CreateLogoCircles();
    CreateConnectingPanel();
    engine::Object::Create("EventManager")->AddComponent<EventManager>();
    DialogDisplay* dialogs = CreateDialogDisplay();

    engine::Object* game = engine::Object::Create("MoszelMain");
    auto* player = game->AddComponent<ControllerUnityVideoPlayer>();
    // The clip loops by itself when no stretch is chosen.
    player->VP->SetLooping(true);
    auto* control = game->AddComponent<VideoControl>();
    control->CVP1 = player;
    auto* menu = game->AddComponent<MZMenuControl>();
    auto* meter = game->AddComponent<FrameRateScript>();
    auto* grid = game->AddComponent<MZGridProperties>();
    auto* edges = game->AddComponent<EdgeLinesControl>();
    game->AddComponent<GridEffects>();
    game->AddComponent<MoszelShaderControl>();
    engine::Object* lines = engine::Object::Create("EdgeLines");
    // In the order of EdgeLinesControl's indices: top, bottom, right, left.
    std::size_t index = 0;
    for (const char* name : {"TopLine", "BottomLine", "RightLine", "LeftLine"}) {
        engine::Object* line = engine::Object::Create(name, lines);
        auto* renderer = line->AddComponent<engine::LineRenderer>();
        renderer->useWorldSpace = true;
        renderer->startWidth = renderer->endWidth = kFrameLineWidth;
        edges->LineObjects[index++] = line;
    }
    edges->lineRendererPrefabParent = engine::Object::Create("OutlineLines");

    ui::Canvas* videoCanvas = ui::CreateCanvas("VideoCanvas", kVideoCanvasOrder);
    ui::Image* video = ui::CreateImage("VideoImage", videoCanvas->object());
    ui::RectOf(video->object())->Stretch();
    video->preserveAspect = true;
    video->raycastTarget = false;
    video->texture = player->VP->CurrentTexture();
    // The tiles of the puzzle, over the video, drawn through the tile effect's remapping.
    engine::Object* tilePanel = ui::CreateElement("TilePanel", videoCanvas->object())->object();
    ui::RectOf(tilePanel)->Stretch();
    auto* tilesView = game->AddComponent<TileGridView>();
    tilesView->TilePanel = tilePanel;
    tilesView->VideoImage = video;
    tilesView->texture = player->VP->CurrentTexture();
    control->VideoImage = video;
    control->TilesView = tilesView;
    // The video-site player, with the icon view that fetches its thumbnails.
    engine::Object* site = engine::Object::Create("YoutubePlayer", game);
    auto* sitePlayer = site->AddComponent<ControllerYoutubePlayer>();
    sitePlayer->VP->SetLooping(true);
    engine::Object* siteIcon = engine::Object::Create("YoutubeIcon", site);
    siteIcon->AddComponent<ui::Image>();
    sitePlayer->iconRemoteImageBehaviour = siteIcon->AddComponent<IconImageBehaviour>();
    sitePlayer->SetEnabled(false);
    control->CYTP = sitePlayer;

    auto* controller = game->AddComponent<MoszelMainController>();

    ui::Canvas* gameCanvas = FadedCanvas("GameCanvas", kGameCanvasOrder, controller->GameFader);
    engine::Object* menuPanel = ui::CreateElement("MZMenuPanel", gameCanvas->object())->object();
    ui::RectOf(menuPanel)->Stretch();
    menuPanel->SetActive(false);
    // The game's options dialog (the dialog service's): a new game, another video, leaving.
    ui::Button* options = ui::CreateButton("OptionsButton", menuPanel, "Options");
    ui::RectOf(options->object())->Place({1, 0}, {240, 80}, {-140, 60});
    engine::Ref<DialogDisplay> service(dialogs);
    options->onClick.Add([service] {
        if (DialogDisplay* d = service.get())
            d->DisplayMoszelDialog();
    });
    engine::Ref<MZMenuControl> menuRef(menu);
    auto bind = [menuRef](ui::Button* button, void (MZMenuControl::*action)()) {
        button->onClick.Add([menuRef, action] {
            if (MZMenuControl* m = menuRef.get())
                (m->*action)();
        });
    };
    ui::Button* newGame = ui::CreateButton("NewGameButton", menuPanel, "New Game");
    ui::RectOf(newGame->object())->Place({1, 0}, {240, 80}, {-140, 160});
    bind(newGame, &MZMenuControl::NewMoszelGame);
    ui::Button* continueGame = ui::CreateButton("ContinueButton", menuPanel, "Continue");
    ui::RectOf(continueGame->object())->Place({1, 0}, {240, 80}, {-140, 260});
    bind(continueGame, &MZMenuControl::ContinueGame);
    ui::Button* leave = ui::CreateButton("MainMenuButton", menuPanel, "Main Menu");
    ui::RectOf(leave->object())->Place({0, 0}, {240, 80}, {140, 60});
    bind(leave, &MZMenuControl::MainMenuFromMoszel);
    BuildGallery(menuPanel);
    engine::Object* clipControls = ui::CreateElement("VideoControlerUI", menuPanel)->object();
    ui::RectOf(clipControls)->Place({0.5f, 1}, {1200, 160}, {0, -90});
    // The position bar with the seek overlay over it; the clip editor's stretch sliders.
    auto* panel = clipControls->AddComponent<VideoControlerUI>();
    panel->VC = control;
    panel->VideoControllerUI = clipControls;
    panel->VidPositionSL = ui::CreateSlider("VidPositionSL", clipControls, 0, 1000);
    ui::RectOf(panel->VidPositionSL->object())->Place({0.5f, 1}, {1000, 30}, {0, -30});
    panel->VidPositionSL->interactable = false;
    panel->VidPositionSLOveryLay = ui::CreateSlider("VidPositionSLOveryLay", clipControls, 0, 1000);
    ui::RectOf(panel->VidPositionSLOveryLay->object())->Place({0.5f, 1}, {1000, 30}, {0, -30});
    panel->VidPositionSLOveryLayGO = panel->VidPositionSLOveryLay->object();
    engine::Object* clipEditor = ui::CreateElement("VideoClipControllerUI", clipControls)->object();
    ui::RectOf(clipEditor)->Stretch();
    panel->VideoClipControllerUI = clipEditor;
    panel->VidStartPosition = ui::CreateSlider("VidStartPosition", clipEditor, 0, 1000);
    ui::RectOf(panel->VidStartPosition->object())->Place({0.5f, 1}, {1000, 30}, {0, -80});
    panel->VidEndPosition = ui::CreateSlider("VidEndPosition", clipEditor, 0, 1000);
    ui::RectOf(panel->VidEndPosition->object())->Place({0.5f, 1}, {1000, 30}, {0, -120});
    ui::Button* save = ui::CreateButton("SaveClipButton", clipEditor, "Save");
    ui::RectOf(save->object())->Place({1, 1}, {120, 50}, {-60, -100});
    engine::Ref<VideoControl> controlRef(control);
    save->onClick.Add([controlRef] {
        if (VideoControl* c = controlRef.get())
            c->SaveStartEndChanges();
    });
    ui::Button* mode = ui::CreateButton("ClipModeButton", clipControls, "<>");
    ui::RectOf(mode->object())->Place({0, 1}, {60, 50}, {-40, -30});
    panel->VideoClipControllerButtonRect = mode->object();
    engine::Ref<VideoControlerUI> panelRef(panel);
    mode->onClick.Add([panelRef] {
        if (VideoControlerUI* p = panelRef.get())
            p->SwitchVideoClipController();
    });
    control->VCUI = panel;
    ui::Label* wellDone =
        ui::CreateLabel("WellDoneText", gameCanvas->object(), "", kWellDoneFontSize);
    ui::RectOf(wellDone->object())->Place({0.5f, 0.5f}, {1200, 120}, {});
    wellDone->color = kWellDoneColour;
    wellDone->alignment = ui::TextAnchor::MiddleCenter;
    wellDone->object()->SetActive(false);

    // The input surface over the video; the grid turns it on with the tiles.
    ui::Image* clickSurface = ui::CreateImage("ClickCanvas", gameCanvas->object());
    ui::RectOf(clickSurface->object())->Stretch();
    clickSurface->color = {0, 0, 0, 0};
    engine::Object* clickCanvas = clickSurface->object();
    clickCanvas->AddComponent<MZTrackClickJigsaw>();
    clickCanvas->AddComponent<MZTrackClickTradEasy>();
    grid->ClickCanvas = clickCanvas;
    // Shown while a puzzle is open, over the input surface: the way back to the menu.
    engine::Object* gameUI = ui::CreateElement("MZGameUI", gameCanvas->object())->object();
    ui::RectOf(gameUI)->Stretch();
    ui::Button* back = ui::CreateButton("GameBackButton", gameUI, "Back");
    ui::RectOf(back->object())->Place({0, 1}, {160, 70}, {100, -55});
    bind(back, &MZMenuControl::HandleBackButton);

    ui::Canvas* baseCanvas = FadedCanvas("BaseCanvas", kBaseCanvasOrder, controller->BaseFader);
    engine::Object* devPanel = ui::CreateElement("DevPanel", baseCanvas->object())->object();
    ui::RectOf(devPanel)->Stretch();
    ui::Label* frameNo = ui::CreateLabel("FrameNumberText", devPanel, "", kDevTextFontSize);
    ui::RectOf(frameNo->object())->Place({0, 0}, {400, 24}, {10, 10});

    menu->MenuPanel = menuPanel;
    menu->MZGameCanvas = gameUI;
    menu->ContinueButton = continueGame->object();
    menu->GameBackButton = back->object();
    menu->GRP = grid;
    menu->ELC = edges;
    menu->VC = control;
    menu->VideoControlerUI = clipControls;
    menu->welldonetext = wellDone;
    controller->VP = player;
    controller->VC = control;
    controller->MZMC = menu;
    controller->FRS = meter;
    controller->FrameNumberText = frameNo;
    controller->DevPanel = devPanel;
    controller->BaseCanvas = baseCanvas;
    controller->GameCanvas = gameCanvas;
    controller->MainCamera = camera;
    controller->dialogPrefab = dialogs ? dialogs->dialogPrefab : nullptr;
}
