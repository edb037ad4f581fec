/*
 * Builds the whole play scene in one pass and wires it by hand: overlays and services first, then
 * the play canvas with the video, the tap surface and the marker panels, then the text canvas, and
 * last the controller object with its components. The order matters, since components are handed
 * pointers to elements made above them, and both the magnifier and the tap surface need the
 * controller component. No marker is made here; the sprite manager gets two factory functions that
 * build them hidden.
 */
#include "play/main_game_scene.h"

#include "core/app/event_manager.h"
#include "core/boot/connecting_panel_builder.h"
#include "core/dialogs/dialog_display.h"
#include "core/dialogs/dialog_display_builder.h"
#include "core/screen/screen_resolution_chged.h"
#include "core/transitions/transitions_builder.h"
#include "core/ui/frame_rate_script.h"
#include "core/video/android41_fix.h"
#include "engine/core/object.h"
#include "engine/ui/builders.h"
#include "engine/ui/button.h"
#include "engine/ui/view.h"
#include "play/bonus_diffs.h"
#include "play/chg_sprite_transform.h"
#include "play/dialog_hints_manager.h"
#include "play/draw_objects.h"
#include "play/game_display.h"
#include "play/game_handle_key_presses.h"
#include "play/hint_image_manager.h"
#include "play/hints_dialog_builder.h"
#include "play/magn_glass_control.h"
#include "play/magnifier_builder.h"
#include "play/miss_sprite.h"
#include "play/score_manager.h"
#include "play/scr.h"
#include "play/sprite_manager.h"
#include "play/success_sprite.h"
#include "play/test_complete_level.h"
#include "play/track_click.h"
#include "play/tracker_finds.h"
#include "play/video_stutter_behaviour.h"

namespace {

namespace ui = engine::ui;

// The play canvas counts in screen pixels (no scaler), so markers sit on screen points.
constexpr int kPlayCanvasOrder = 0;
// The score line, the messages, the exit button and the developer panel: above the
// magnifier's effect (which enlarges the play canvas), so the zoom never cuts them.
constexpr int kPlayTextCanvasOrder = 2;
constexpr float kScoreFontSize = 36;
constexpr engine::Vec2 kScoreLineSize{420, 60};
constexpr engine::Vec2 kScoreLinePosition{-20, -20};  // from the top right
constexpr engine::Vec2 kBonusBadgeSize{48, 48};
constexpr float kMessageFontSize = 48;
constexpr float kDevTextFontSize = 18;
constexpr engine::Vec2 kMarkerSize{60, 60};
constexpr engine::Vec2 kMissMarkerSize{48, 48};
constexpr engine::Vec2 kExitButtonSize{160, 56};
constexpr engine::Vec2 kExitButtonPosition{20, -20};  // from the top left
constexpr float kBonusShowSecs = 2;
constexpr engine::Color kScoreColour{1, 1, 1, 1};
// At alpha 0.6 the black backing leaves 40% of the picture's brightness, so a white pixel of 255
// drops to about 102 behind the text.
constexpr engine::Color kScoreBacking{0, 0, 0, 0.6f};
constexpr engine::Color kMessageColour{1, 0.85f, 0.3f, 1};

// An element over the whole parent whose children are placed by screen points (anchored at
// the bottom-left corner).
ui::RectTransform* Panel(const char* name, engine::Object* parent) {
    ui::RectTransform* rt = ui::CreateElement(name, parent);
    rt->Stretch();
    return rt;
}

ui::Label* Text(const char* name, engine::Object* parent, float size, engine::Vec2 anchor,
                engine::Vec2 at, engine::Vec2 box) {
    // The label starts empty, and its box hangs on a single anchor point of the parent, so it
    // keeps its size when the screen changes.
    ui::Label* label = ui::CreateLabel(name, parent, "", size);
    ui::RectOf(label->object())->Place(anchor, box, at);
    return label;
}

// Builds one found marker as two nested views. The outer one covers the marker as a whole; the
// inner one sits on the picture alone, so its scale animation leaves the number beside it at full
// size.
SuccessSprite* MakeFoundMarker(engine::Object* parent) {
    ui::RectTransform* rt = ui::CreateElement("FoundMarker", parent);
    // With both anchors on the parent's bottom-left corner the anchored position is a plain offset
    // from it: {300, 200} lies 300 right and 200 up. As the anchors coincide, sizeDelta is the
    // marker's full size.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->sizeDelta = kMarkerSize;
    engine::Object* marker = rt->object();
    auto* container = marker->AddComponent<ui::UIView>();
    ui::Image* image = ui::CreateImage("Sprite", marker);
    ui::RectOf(image->object())->Stretch();
    // The picture must not take raycasts, or a found marker would swallow taps meant for the tap
    // surface under it.
    image->raycastTarget = false;
    auto* view = image->object()->AddComponent<ui::UIView>();
    view->showAnimation.scale = view->hideAnimation.scale = true;
    ui::Label* number = ui::CreateLabel("Number", marker, "", kDevTextFontSize);
    ui::RectOf(number->object())->Stretch();
    number->alignment = ui::TextAnchor::MiddleCenter;
    number->object()->SetActive(false);
    auto* sprite = marker->AddComponent<SuccessSprite>();
    sprite->SpriteIm = image;
    sprite->SpriteUIE = view;
    sprite->SpriteContainerUIE = container;
    sprite->TrackerNumberText = number;
    // Handed back inactive, so nothing shows until the marker's owner places it and switches it
    // on.
    marker->SetActive(false);
    return sprite;
}

// Builds one miss marker, flatter than the found one: picture, movement and logic share a single
// object, so the movement turns and scales the marker itself.
MissSprite* MakeMissMarker(engine::Object* parent) {
    ui::RectTransform* rt = ui::CreateElement("MissMarker", parent);
    // MissSprite::Place sets the anchored position straight from a converted screen point, which
    // is only right with the anchors in this corner.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->sizeDelta = kMissMarkerSize;
    engine::Object* marker = rt->object();
    ui::Image* image = marker->AddComponent<ui::Image>();
    image->raycastTarget = false;
    auto* move = marker->AddComponent<ChgSpriteTransform>();
    auto* miss = marker->AddComponent<MissSprite>();
    miss->SpriteIm = image;
    miss->CST = move;
    marker->SetActive(false);
    return miss;
}

}  // namespace

void BuildMainGameScene(engine::Scene&) {
    engine::Object* camera = engine::Object::Create("Main Camera");
    // The shared overlays come from the boot scene (the copies made here then remove
    // themselves). A scene run alone from the command line goes without the iris and the
    // logo circles: nothing closed over a menu, so there is nothing to open.
    if (!scr::RunAlone) {
        CreateIrisTransition();
        CreateLogoCircles();
    }
    // Made in a scene run alone too, unlike the two overlays above.
    CreateConnectingPanel();
    engine::Object::Create("EventManager")->AddComponent<EventManager>();
    engine::Object::Create("ScreenResolutionChged")->AddComponent<ScreenResolutionChged>();
    DialogDisplay* dialogs = CreateDialogDisplay({.withMoszel = false});

    ui::Canvas* canvas = ui::CreateCanvas("GameCanvas", kPlayCanvasOrder);
    engine::Object* root = canvas->object();
    ui::Image* video = ui::CreateImage("VideoImage", root);
    ui::RectOf(video->object())->Stretch();
    video->preserveAspect = true;
    // Full-screen, so it has to let taps through.
    video->raycastTarget = false;
    // The tap surface: over the video, under every control of the play screen.
    ui::Image* tapSurface = ui::CreateImage("TrackClick", root);
    ui::RectOf(tapSurface->object())->Stretch();
    // Alpha 0 hides the surface, but unlike the video it keeps its raycastTarget setting, which is
    // how it can receive taps without being seen.
    tapSurface->color = {0, 0, 0, 0};
    // The three marker panels are bare elements without an image, so lying over the tap surface
    // they give a tap nothing to hit. Each covers the full canvas; the left and right halves are a
    // matter of where markers are placed.
    ui::RectTransform* left = Panel("LeftGamePanel", root);
    ui::RectTransform* right = Panel("RightGamePanel", root);
    ui::RectTransform* misses = Panel("MissPanel", root);

    engine::Object* texts = ui::CreateCanvas("GameTextCanvas", kPlayTextCanvasOrder)->object();
    ui::RectTransform* scoreLine = ui::CreateElement("ScoreLine", texts);
    scoreLine->Place({1, 1}, kScoreLineSize, kScoreLinePosition);
    // The pivot matches the anchor, so the offset of -20 is the gap between the line's own corner
    // and the screen's. The line then reaches from 20 to 440 units in from the right edge.
    scoreLine->pivot = {1, 1};
    // A dark backing, so the score and the time read over any picture of the video.
    ui::Image* backing = scoreLine->object()->AddComponent<ui::Image>();
    backing->color = kScoreBacking;
    // Only a backdrop: it must not catch taps on the video behind the score.
    backing->raycastTarget = false;
    ui::Label* score =
        Text("ScoreText", scoreLine->object(), kScoreFontSize, {0.5f, 0.5f}, {}, kScoreLineSize);
    score->color = kScoreColour;
    score->alignment = ui::TextAnchor::MiddleRight;
    ui::Label* time =
        Text("GameTimeText", scoreLine->object(), kScoreFontSize, {0, 0.5f}, {}, kScoreLineSize);
    time->color = kScoreColour;
    time->alignment = ui::TextAnchor::MiddleLeft;
    ui::RectTransform* badge = ui::CreateElement("BonusBadge", scoreLine->object());
    // The offset is the badge's own height, 48 down from the line's bottom-left anchor, which
    // keeps the badge clear of the score and time.
    badge->Place({0, 0}, kBonusBadgeSize, {0, -kBonusBadgeSize.y});
    ui::Image* bonusImage = ui::CreateImage("BonusImage", badge->object());
    ui::RectOf(bonusImage->object())->Stretch();

    // The three messages are stacked about the screen's centre at 120, 0 and -120. The first
    // covers 80 to 160 and the second -40 to 40; the bonus box is twice as high and covers -200 to
    // -40, so it touches the second but doesn't overlap it. A taller box needs new offsets.
    ui::Label* message =
        Text("MessageText", texts, kMessageFontSize, {0.5f, 0.5f}, {0, 120}, {1200, 80});
    message->color = kMessageColour;
    message->alignment = ui::TextAnchor::MiddleCenter;
    ui::Label* wellDone =
        Text("WellDoneText", texts, kMessageFontSize, {0.5f, 0.5f}, {}, {1200, 80});
    wellDone->color = kMessageColour;
    wellDone->alignment = ui::TextAnchor::MiddleCenter;
    ui::Label* bonusText =
        Text("BonusText", texts, kMessageFontSize, {0.5f, 0.5f}, {0, -120}, {1200, 160});
    bonusText->color = kMessageColour;
    bonusText->alignment = ui::TextAnchor::MiddleCenter;
    // The developer panel: the status line, the frame counter and the video's file.
    ui::RectTransform* devPanel = Panel("DevPanel", texts);
    auto* devView = devPanel->object()->AddComponent<ui::UIView>();
    engine::Object* dev = devPanel->object();
    // The developer lines stack upwards from the bottom-left corner in steps of 26, a height of 24
    // and a gap of 2: 10, 36, 62. A further line would go at 88.
    ui::Label* status = Text("StatusText", dev, kDevTextFontSize, {0, 0}, {10, 10}, {800, 24});
    ui::Label* frameNo =
        Text("FrameNumberText", dev, kDevTextFontSize, {0, 0}, {10, 36}, {400, 24});
    ui::Label* videoFile =
        Text("VideoFileText", dev, kDevTextFontSize, {0, 0}, {10, 62}, {1200, 24});
    // These three start hidden and are switched on through the display, which receives them below.
    // The score and the developer texts are left active here.
    for (ui::Label* hidden : {message, wellDone, bonusText})
        hidden->object()->SetActive(false);

    engine::Object* game = engine::Object::Create("GameController");
    game->AddComponent<DrawObjects>();
    auto* display = game->AddComponent<GameDisplay>();
    display->MessageText = message;
    display->WellDoneText = wellDone;
    display->BonusText = bonusText;
    display->ScoreLine = scoreLine;
    // The view goes on the bonus text's own object, so the display can animate the text through
    // Bonus and set its words through BonusText.
    display->Bonus = bonusText->object()->AddComponent<ui::UIView>();
    display->BonusShowTime = kBonusShowSecs;
    display->DevPanel = devView;
    auto* bonus = game->AddComponent<BonusDiffs>();
    bonus->BonusImage = bonusImage;
    bonus->Badge = badge;
    auto* scores = game->AddComponent<ScoreManager>();
    scores->MainScoretext = score;
    scores->GameTimeText = time;
    scores->Bonustrackers = bonus;
    auto* markers = game->AddComponent<SpriteManager>();
    markers->LeftGamePanel = left;
    markers->RightGamePanel = right;
    markers->MissPanel = misses;
    // The manager gets the functions, not markers: each call makes a new hidden marker under the
    // parent it is given.
    markers->MakeFoundMarker = MakeFoundMarker;
    markers->MakeMissMarker = MakeMissMarker;
    game->AddComponent<TrackerFinds>();
    game->AddComponent<VideoStutterBehaviour>();
    game->AddComponent<FrameRateScript>();
    game->AddComponent<Android41Fix>();
    auto* hintImages = game->AddComponent<HintImageManager>();
    auto* hintsDialog = game->AddComponent<DialogHintsManager>();
    // Both links are set before BuildHintsDialog receives the component, so the builder can count
    // on them.
    hintsDialog->HIM = hintImages;
    hintsDialog->GD = display;
    engine::Object* hintsCanvas = BuildHintsDialog(hintsDialog);
    // The scaler is looked up on the returned object itself, so the hints builder has to return
    // the canvas object and not a child of it.
    display->HintsCS = hintsCanvas->GetComponent<ui::CanvasScaler>();
    auto* controller = game->AddComponent<scr>();
    controller->status = status;
    controller->FrameNumberText = frameNo;
    controller->VideoFileText = videoFile;
    controller->SpriteCanvas = canvas;
    controller->MainCamera = camera;
    // The dialog display can be null, and the controller then goes without a template.
    controller->DialogTemplate = dialogs ? dialogs->dialogPrefab : nullptr;
    // The same flag that left out the iris and the logo circles tells the controller that the
    // scene was started by itself.
    controller->EditorSceneTest = scr::RunAlone;
    controller->TCL = game->AddComponent<TestCompleteLevel>();
    game->AddComponent<GameHandleKeyPresses>();
    // Takes the display and the controller as arguments, so it can't move above the lines that
    // create them.
    controller->MGC = BuildMagnifier(game, display, controller);
    // Added last, because a tap needs the controller to go to. The component sits on the invisible
    // full-screen image, so that image's area is the area that takes taps.
    auto* taps = tapSurface->object()->AddComponent<TrackClick>();
    taps->SCR = controller;
    // Leaves the level while it loads; gone once it plays.
    ui::Button* exit = ui::CreateButton("ExitButton", texts, "Exit");
    ui::RectTransform* exitRect = ui::RectOf(exit->object());
    exitRect->Place({0, 1}, kExitButtonSize, kExitButtonPosition);
    exitRect->pivot = {0, 1};
    // The handler copies two plain pointers, so the controller and the tap component must live as
    // long as the button. The tap component is told of the click first, before the exit begins.
    exit->onClick.Add([controller, taps] {
        taps->OtherThingClicked();
        controller->SceneLoadExit();
    });
    display->ExitButton = exit->object()->AddComponent<ui::UIView>();
    // ClickCanvas is the tap surface's object alone. Switching it off stops taps on the video
    // without hiding the play canvas.
    display->ClickCanvas = tapSurface->object();
    // GVP is not assigned in this function and is used here without a check, so the controller
    // must already hold it by this point.
    video->texture = controller->GVP->CurrentTexture();
}
