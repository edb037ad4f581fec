#include "moszel/moszel_scene_builder.h"

#include "core/app/event_manager.h"
#include "core/boot/connecting_panel_builder.h"
#include "core/dialogs/dialog_display.h"
#include "core/dialogs/dialog_display_builder.h"
#include "core/dialogs/dialog_display_button.h"
#include "core/transitions/transitions_builder.h"
#include "core/ui/fade_object_in_out.h"
#include "core/ui/frame_rate_script.h"
#include "engine/core/object.h"
#include "engine/ui/builders.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_scaler.h"
#include "menu/icon_image_behaviour.h"
#include "moszel/cam_view.h"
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
#include "moszel/options_panel_builder.h"
#include "moszel/options_panel_controls.h"
#include "moszel/screen_shot_thumbnail.h"
#include "moszel/tile_grid_view.h"
#include "moszel/vd_options_panel.h"
#include "moszel/video_control.h"
#include "moszel/video_controler_ui.h"
#include "play/game_handle_key_presses.h"

namespace {

namespace ui = engine::ui;

constexpr engine::Vec2 kReference{1920, 1080};
constexpr int kVideoCanvasOrder = 0;
constexpr int kGameCanvasOrder = 1;
constexpr int kBaseCanvasOrder = 2;
constexpr int kGridViewCanvasOrder = 3;
constexpr int kThumbnailCanvasOrder = 4;
// One engine player plays; the second takes turns only when this is 2.
constexpr int kVideoPlayerCount = 1;
// The icon taken of a new device video: the capture panel's size, in the middle.
constexpr engine::Vec2 kThumbnailSize{320, 180};
constexpr engine::Vec2 kGridViewCellSize{480, 270};
constexpr float kWellDoneFontSize = 72;
constexpr float kDevTextFontSize = 18;
constexpr engine::Color kWellDoneColour{1, 0.85f, 0.3f, 1};
constexpr float kFrameLineWidth = 4;
constexpr float kMessageFontSize = 30;
constexpr engine::Vec2 kRefusalSize{1100, 70};
constexpr engine::Color kMessagePanelColour{0.08f, 0.08f, 0.12f, 0.9f};

ui::Canvas* FadedCanvas(const char* name, int order, engine::Ref<FadeObjectInOut>& fader) {
    // The controls are laid out on the reference screen; the canvas expands so that it holds
    // that whole layout on any other (a small window, a wide phone, a tall tablet). The
    // video's canvas stays in pixels: the tiles are placed on the screen's own pixels.
    ui::Canvas* canvas = ui::CreateCanvas(name, order, kReference);
    if (auto* scaler = canvas->object()->GetComponent<ui::CanvasScaler>())
        scaler->screenMatchMode = ui::CanvasScaler::ScreenMatchMode::Expand;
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
    // The dialog service's "Game Options" carries a copy of the puzzle's options.
    if (Dialog* options = dialogs->Moszeldialog.get())
        if (engine::Object* content = options->object()->FindDescendant("Options"))
            BuildOptionsDialogContent(content);

    engine::Object* game = engine::Object::Create("MoszelMain");
    game->AddComponent<GameHandleKeyPresses>();
    // The clip control with its players, on an object of its own: the camera switches it off.
    engine::Object* clips = engine::Object::Create("VideoControl", game);
    auto* control = clips->AddComponent<VideoControl>();
    auto* player =
        engine::Object::Create("VideoPlayer1", clips)->AddComponent<ControllerUnityVideoPlayer>();
    auto* player2 =
        engine::Object::Create("VideoPlayer2", clips)->AddComponent<ControllerUnityVideoPlayer>();
    // A clip loops by itself when no stretch is chosen.
    player->VP->SetLooping(true);
    player2->VP->SetLooping(true);
    control->CVP1 = player;
    control->CVP2 = player2;
    control->UseVideoPlayerCount = kVideoPlayerCount;
    auto* menu = game->AddComponent<MZMenuControl>();
    game->AddComponent<MZMenControl>();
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
    // The outlines' look; never drawn itself.
    engine::Object* outline = engine::Object::Create("OutlineLineTemplate");
    outline->AddComponent<engine::LineRenderer>()->useWorldSpace = true;
    outline->SetActive(false);
    edges->lineRendererPrefab = outline;
    grid->TLSprite = engine::Object::Create("TLSprite");
    grid->BRSprite = engine::Object::Create("BRSprite");

    ui::Canvas* videoCanvas = ui::CreateCanvas("VideoCanvas", kVideoCanvasOrder);
    ui::Image* video = ui::CreateImage("VideoImage", videoCanvas->object());
    ui::RectOf(video->object())->Stretch();
    video->preserveAspect = true;
    video->raycastTarget = false;
    video->texture = player->VP->CurrentTexture();
    // The camera surface over the video, under the tiles.
    ui::Image* camPlane = ui::CreateImage("WebCamPlane", videoCanvas->object(), {0, 0, 0, 1});
    ui::RectOf(camPlane->object())->Stretch();
    camPlane->raycastTarget = false;
    camPlane->object()->SetActive(false);
    ui::Image* camPicture = ui::CreateImage("WebCamPicture", camPlane->object(), {0, 0, 0, 1});
    ui::RectOf(camPicture->object())->Stretch();
    camPicture->raycastTarget = false;
    ui::Label* camMessage =
        ui::CreateLabel("CameraMessage", camPlane->object(), "", kMessageFontSize);
    ui::RectOf(camMessage->object())->Place({0.5f, 0.5f}, kRefusalSize);
    camMessage->alignment = ui::TextAnchor::MiddleCenter;
    camMessage->object()->SetActive(false);
    auto* camView = game->AddComponent<CamView>();
    camView->MessageText = camMessage;
    camView->plane = camPlane->object();
    camView->_rawImage = camPicture;
    camView->rawImageRT = ui::RectOf(camPicture->object());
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
    engine::Object* site = engine::Object::Create("YoutubePlayer", clips);
    auto* sitePlayer = site->AddComponent<ControllerYoutubePlayer>();
    sitePlayer->VP->SetLooping(true);
    engine::Object* siteIcon = engine::Object::Create("YoutubeIcon", site);
    siteIcon->AddComponent<ui::Image>();
    sitePlayer->iconRemoteImageBehaviour = siteIcon->AddComponent<IconImageBehaviour>();
    sitePlayer->SetEnabled(false);
    site->SetActive(false);
    control->CYTP = sitePlayer;
    control->ZMC = menu;

    // The capture panel of the thumbnail taker, over everything for the frame it is read.
    ui::Canvas* thumbCanvas = ui::CreateCanvas("ThumbnailCanvas", kThumbnailCanvasOrder);
    auto* thumbnails = clips->AddComponent<ScreenShotThumbnail>();
    thumbnails->VC = control;
    thumbnails->Panel = ui::CreateElement("ThumbnailPanel", thumbCanvas->object())->object();
    ui::RectOf(thumbnails->Panel)->Stretch();
    ui::Image* thumbImage = ui::CreateImage("ThumbnailImage", thumbnails->Panel);
    ui::RectOf(thumbImage->object())->Place({0.5f, 0.5f}, kThumbnailSize);
    thumbImage->raycastTarget = false;
    thumbnails->ThumbnailImage = thumbImage;
    thumbnails->ThumbnailRT = ui::RectOf(thumbImage->object());
    thumbnails->Panel->SetActive(false);
    control->SST = thumbnails;

    // The developer grid view: the three players side by side, each in its own texture.
    ui::Canvas* gridView = ui::CreateCanvas("GridViewCanvas", kGridViewCanvasOrder);
    const engine::Vec2 corners[VideoControl::kGridViewCount] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    for (std::size_t i = 0; i < VideoControl::kGridViewCount; ++i) {
        ui::Image* cell =
            ui::CreateImage("GridViewImage" + std::to_string(i + 1), gridView->object());
        ui::RectOf(cell->object())->Place(corners[i], kGridViewCellSize);
        cell->preserveAspect = true;
        cell->raycastTarget = false;
        control->RawImageList[i] = cell;
        control->RenderTextureList[i] = std::make_shared<engine::Texture>();
    }
    control->VideoPlayerList = {player->VP, player2->VP, sitePlayer->VP, nullptr};
    control->GridCanvas = gridView;
    gridView->object()->SetActive(false);

    auto* controller = game->AddComponent<MoszelMainController>();

    ui::Canvas* gameCanvas = FadedCanvas("GameCanvas", kGameCanvasOrder, controller->GameFader);
    engine::Object* menuPanel = ui::CreateElement("MZMenuPanel", gameCanvas->object())->object();
    ui::RectOf(menuPanel)->Stretch();
    menuPanel->SetActive(false);
    // The game's options panel: the next puzzle's choices and the player's videos.
    ui::Button* options = ui::CreateButton("OptionsButton", menuPanel, "Options");
    ui::RectOf(options->object())->Place({1, 0}, {240, 80}, {-140, 60});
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
    ui::Button* nextCamera = ui::CreateButton("SwitchCameraButton", menuPanel, "Next Camera");
    // Above the gallery's button (BuildGallery), which stands on the next place up.
    ui::RectOf(nextCamera->object())->Place({1, 0}, {240, 80}, {-140, 460});
    bind(nextCamera, &MZMenuControl::SwitchToNextCamera);
    nextCamera->object()->SetActive(false);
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
    // The playing video out of the library (a link that never plays, a video not wanted).
    ui::Button* remove = ui::CreateButton("DeleteClipButton", clipControls, "Delete");
    ui::RectOf(remove->object())->Place({1, 1}, {96, 50}, {-50, -30});
    remove->onClick.Add([controlRef] {
        if (VideoControl* c = controlRef.get())
            c->DeleteVidClip();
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
    // Why the last New Game made no grid, over the menu; hidden once a grid is made.
    ui::Image* refusalPanel =
        ui::CreateImage("GridRefusalPanel", gameCanvas->object(), kMessagePanelColour);
    ui::RectOf(refusalPanel->object())->Place({0.5f, 0}, kRefusalSize, {0, 260});
    refusalPanel->raycastTarget = false;
    ui::Label* refusal =
        ui::CreateLabel("GridRefusalText", refusalPanel->object(), "", kMessageFontSize);
    ui::RectOf(refusal->object())->Stretch();
    refusal->alignment = ui::TextAnchor::MiddleCenter;
    refusalPanel->object()->SetActive(false);
    grid->RefusalText = refusal;
    grid->RefusalPanel = refusalPanel->object();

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
    back->onClick.Add([menuRef] {
        if (MZMenuControl* m = menuRef.get())
            m->HandleBackButton(false);
    });
    // The dialog service's "Game Options" over the open puzzle: a new puzzle, another video,
    // the way out, without going back to the menu first.
    ui::Button* gameOptions = ui::CreateButton("GameOptionsButton", gameUI, "Options");
    ui::RectOf(gameOptions->object())->Place({0, 1}, {180, 70}, {290, -55});
    gameOptions->object()->AddComponent<DialogDisplayButton>()->operation =
        DialogDisplayButton::Operation::DisplayMoszelDialog;

    // Over everything of the game: the options panel and the add-video panel.
    VDOptionsPanel* optionsPanel = BuildOptionsPanel(game, gameCanvas->object(), menu);
    BuildVidClipPanel(game, gameCanvas->object(), optionsPanel);
    engine::Ref<VDOptionsPanel> optionsRef(optionsPanel);
    options->onClick.Add([optionsRef] {
        if (VDOptionsPanel* o = optionsRef.get())
            o->ShowOptions();
    });

    ui::Canvas* baseCanvas = FadedCanvas("BaseCanvas", kBaseCanvasOrder, controller->BaseFader);
    engine::Object* devPanel = ui::CreateElement("DevPanel", baseCanvas->object())->object();
    ui::RectOf(devPanel)->Stretch();
    ui::Label* frameNo = ui::CreateLabel("FrameNumberText", devPanel, "", kDevTextFontSize);
    ui::RectOf(frameNo->object())->Place({0, 0}, {400, 24}, {10, 10});
    ui::Button* gridViewButton = ui::CreateButton("GridViewButton", devPanel, "Grid View");
    ui::RectOf(gridViewButton->object())->Place({1, 1}, {200, 60}, {-110, -40});
    engine::Ref<VideoControl> gridControl(control);
    gridViewButton->onClick.Add([gridControl] {
        if (VideoControl* c = gridControl.get())
            c->SwitchGridView();
    });

    menu->MainMenuUIE = menuPanel;
    menu->CV = camView;
    menu->WebCamPlane = camPlane->object();
    menu->SwitchCameraButton = nextCamera->object();
    menu->ControlsCamera = gameCanvas->object();
    menu->VCUI = panel;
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
