#include "play/magnifier_builder.h"

#include "engine/gfx/line_renderer.h"
#include "engine/ui/builders.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/view.h"
#include "play/game_display.h"
#include "play/game_sng_mag_click.h"
#include "play/hints_dialog_builder.h"
#include "play/lights_on_off.h"
#include "play/magn_glass_control.h"
#include "play/magn_glass_handles.h"
#include "play/magnifier_shader_control.h"
#include "play/magnifier_shader_runners.h"
#include "play/scr.h"
#include "play/sprite_mask_panels.h"
#include "play/zoom_divide_line.h"

namespace {

namespace ui = engine::ui;

// Above the play canvas, which the effect enlarges: the rings and the glass's buttons
// stay sharp over it.
constexpr int kMagCanvasOrder = 1;
constexpr engine::Color kRingColour{1, 1, 1, 0.9f};
constexpr engine::Color kRingGrip{1, 1, 1, 0};  // takes presses, draws nothing
constexpr engine::Color kHandleColour{1, 0.85f, 0.3f, 0.9f};
constexpr engine::Vec2 kHandleSize{36, 36};
constexpr engine::Vec2 kButtonSize{160, 56};
// The single-tap magnifier's plus and minus, dark on the light button.
constexpr engine::Color kIconColour{0.1f, 0.1f, 0.1f, 1};
// Three rows of buttons and the hints button above them.
constexpr engine::Vec2 kLightsPanelSize{180, 296};
// From the bottom left, above the developer texts.
constexpr engine::Vec2 kLightsPanelPosition{20, 100};
// The hints button's bottom, over the panel's third row.
constexpr float kHintsButtonBottom = 3 * (kButtonSize.y + 8);
constexpr engine::Color kDivideColour{1, 1, 1, 0.8f};
// The lights' canvases fade in this long when the scene starts.
constexpr float kLightsCanvasStartFade = 0.3f;

MagnLens MakeLens(MagnGlassControl* mgc, scr* controller, engine::Object* parent, bool twin) {
    ui::RectTransform* lens = ui::CreateElement("MagnifyGlass", parent);
    lens->anchorMin = lens->anchorMax = {0, 0};
    auto* drag = lens->object()->AddComponent<DragMagnGlass>();
    drag->MGC = mgc;
    drag->SCR = controller;
    drag->UseOffset = twin;
    // The ring, the size handle and the knob are pictures of the content's sprites (the
    // build makes them); the ring is also the lens's grip.
    ui::Image* ring = ui::CreateImage("MagnifyGlassSurround", lens->object(), kRingColour);
    ring->sprite = "MagnifyGlassSurround";
    ui::RectOf(ring->object())->Stretch();
    ui::Image* size = ui::CreateImage("MagSizeHandle", lens->object(), kHandleColour);
    size->sprite = "MagSizeHandle";
    ui::RectOf(size->object())->Place({1, 0}, kHandleSize);
    size->object()->AddComponent<DragMagGLSize>()->MGC = mgc;
    // The knob takes presses over its square; its picture turns with the enlargement.
    ui::Image* knobImage = ui::CreateImage("MagKnob", lens->object(), kRingGrip);
    ui::RectOf(knobImage->object())->Place({1, 1}, kHandleSize);
    auto* knob = knobImage->object()->AddComponent<DragMagGLMagnification>();
    knob->MGC = mgc;
    knob->onTwin = twin;
    ui::Image* turning = ui::CreateImage("RotationPanel", knobImage->object(), kHandleColour);
    turning->sprite = "MagKnob";
    turning->raycastTarget = false;
    ui::RectOf(turning->object())->Stretch();
    knob->RotationPanel = ui::RectOf(turning->object());
    lens->object()->SetActive(false);
    return {lens, ring, nullptr, knob};
}

ui::RectTransform* HalfMask(const char* name, engine::Object* parent) {
    ui::RectTransform* mask = ui::CreateElement(name, parent);
    mask->object()->AddComponent<ui::RectMask>();
    return mask;
}

// A stretched container inside a half mask; the lens counts from the screen's corner.
ui::RectTransform* Holder(const char* name, engine::Object* parent) {
    ui::RectTransform* holder = ui::CreateElement(name, parent);
    holder->Stretch();
    return holder;
}

// A canvas over the screen inside the glass's canvas that the lights switch fades in and out;
// it fades in when the scene starts.
FadeObjectInOut* LightsCanvas(const char* name, engine::Object* parent) {
    ui::RectTransform* rt = ui::CreateElement(name, parent);
    rt->Stretch();
    auto* canvas = rt->object()->AddComponent<ui::Canvas>();
    auto* fade = rt->object()->AddComponent<FadeObjectInOut>();
    fade->FadeObj = canvas;
    fade->fadeTime = kLightsCanvasStartFade;
    fade->fadeInOnStart = true;
    return fade;
}

ui::UIView* LightsPanel(const char* name, engine::Object* parent) {
    ui::RectTransform* rt = ui::CreateElement(name, parent);
    rt->Place({0, 0}, kLightsPanelSize, kLightsPanelPosition);
    rt->pivot = {0, 0};
    auto* view = rt->object()->AddComponent<ui::UIView>();
    rt->object()->SetActive(false);
    return view;
}

// A button in a panel's column: row 0 at the bottom.
ui::Button* PanelButton(const char* name, engine::Object* parent, const char* caption, int row) {
    ui::Button* b = ui::CreateButton(name, parent, caption);
    ui::RectOf(b->object())
        ->Place({0.5f, 0}, kButtonSize, {0, kButtonSize.y * 0.5f + row * (kButtonSize.y + 8)});
    return b;
}

ui::Button* PanelHintsButton(const char* name, engine::Object* parent, scr* controller) {
    ui::Button* b = CreateHintsButton(name, parent, controller);
    ui::RectTransform* rt = ui::RectOf(b->object());
    rt->Place({0.5f, 0}, rt->sizeDelta, {0, kHintsButtonBottom + rt->sizeDelta.y * 0.5f});
    return b;
}

}  // namespace

MagnGlassControl* BuildMagnifier(engine::Object* game, GameDisplay* display, scr* controller) {
    ui::Canvas* canvas = ui::CreateCanvas("MagCanvas", kMagCanvasOrder);
    engine::Object* root = canvas->object();

    ui::RectTransform* leftMask = HalfMask("LeftMask", root);
    ui::RectTransform* rightMask = HalfMask("RightMask", root);
    auto* masks = game->AddComponent<SpriteMaskPanels>();
    masks->LeftMaskGO = leftMask->object();
    masks->RightMaskGO = rightMask->object();

    auto* mgc = game->AddComponent<MagnGlassControl>();
    mgc->MGLeftMask = Holder("MGLeftMask", leftMask->object());
    mgc->MGRightMask = Holder("MGRightMask", rightMask->object());
    mgc->GD = display;
    mgc->MakeLens = [mgc, controller](engine::Object* parent, bool twin) {
        return MakeLens(mgc, controller, parent, twin);
    };
    mgc->MGCircle = MakeLens(mgc, controller, mgc->MGLeftMask->object(), false);

    engine::Object* camera = engine::Object::Create("MagnifierCamera");
    auto* shader = camera->AddComponent<MagnifyingGlassShaderControl>();
    shader->MGCircle = mgc->MGCircle.CircleSprite;
    auto* fast = camera->AddComponent<MagnGlassShaderRunnerFast>();
    fast->MGSC = shader;
    auto* norm = camera->AddComponent<MagnGlassShaderRunnerNorm>();
    norm->MGSC = shader;
    shader->Fast = fast;
    shader->Norm = norm;
    shader->effect()->coversBelowOrder = kMagCanvasOrder;
    mgc->MGShader = shader;

    auto* lights = game->AddComponent<LightsOnOff>();
    lights->BaseCanvas = canvas;
    lights->LightsOnCanvas = LightsCanvas("LightsOnCanvas", root);
    lights->LightsOffCanvas = LightsCanvas("LightsOffCanvas", root);
    lights->ControlsCanvas = LightsCanvas("ControlsCanvas", root);
    ui::UIView* lightsOn = LightsPanel("LightsOn", lights->LightsOnCanvas->object());
    ui::UIView* lightsOff = LightsPanel("LightsOff", lights->LightsOffCanvas->object());
    ui::Button* glassOn = PanelButton("MagnGlassLO", lightsOn->object(), "Magnify", 0);
    glassOn->onClick.Add([mgc] { mgc->SwitchMagnifyGlass(); });
    ui::Button* glassOff = PanelButton("MagnGlassLF", lightsOff->object(), "Magnify", 0);
    glassOff->onClick.Add([mgc] { mgc->SwitchMagnifyGlass(); });
    ui::Button* switchOff = PanelButton("LTLightSwitch", lightsOn->object(), "Lights off", 1);
    switchOff->onClick.Add([lights] { lights->SwitchLights(false); });
    ui::Button* switchOn = PanelButton("LTLightSwitchOff", lightsOff->object(), "Lights on", 1);
    switchOn->onClick.Add([lights] { lights->SwitchLights(true); });
    // Each look has its own hints button, so the button goes and comes with its panel.
    ui::Button* hintsOn = PanelHintsButton("LNHints", lightsOn->object(), controller);
    ui::Button* hintsOff = PanelHintsButton("LOHints", lightsOff->object(), controller);

    // The single-tap magnifier: its button on the lights-on panel, and on its own canvas
    // while zoomed (with the glass, that canvas holds the glass's close button instead).
    ui::UIView* sngMag = LightsPanel("SngMag", lights->ControlsCanvas->object());
    ui::Button* close = PanelButton("SngMagGGlassButton", sngMag->object(), "Close", 0);
    close->onClick.Add([mgc] { mgc->SwitchMagnifyGlass(); });
    ui::Button* step = PanelButton("SngMagSetup", sngMag->object(), "", 1);
    auto* sngClick = step->object()->AddComponent<GameSngMagClick>();
    sngClick->GD = display;
    ui::Image* icon = ui::CreateImage("ButtonIcon", step->object());
    ui::RectOf(icon->object())->Stretch();
    icon->raycastTarget = false;
    icon->color = kIconColour;
    icon->preserveAspect = true;
    icon->sprite = sngClick->SngMagPlus;
    sngClick->ButtonIcon = icon;
    step->onClick.Add([sngClick] { sngClick->SngMagButtonClick(); });
    ui::Button* sngOpen = PanelButton("SngClickMag", lightsOn->object(), "Zoom", 2);
    sngOpen->onClick.Add([sngClick] { sngClick->SngMagButtonClick(); });

    display->LightsOn = lightsOn;
    display->LightsCanvasesOn = [lights] { lights->SetCanvasesccxxxxccc(); };
    display->LightsOff = lightsOff;
    display->SngMag = sngMag;
    display->SngMagGGlassButton = close->object();
    display->SngMagSetupObject = step->object();
    display->SngMagSetSprite = [sngClick] { sngClick->SetSprite(); };
    display->SngMagReset = [sngClick] { sngClick->ResetSngMag(); };
    display->MagnGlassLO = glassOn->object();
    display->MagnGlassLF = glassOff->object();
    display->LTLightSwitch = switchOff->object();
    display->LTLightSwitchOff = switchOn->object();
    display->LNHints = hintsOn->object();
    display->LOHints = hintsOff->object();
    display->SngClickMag = sngOpen->object();

    engine::Object* line = engine::Object::Create("ZoomDivideLine", root);
    auto* renderer = line->AddComponent<engine::LineRenderer>();
    renderer->useWorldSpace = true;
    renderer->colorGradient = engine::Gradient::Solid(kDivideColour);
    auto* divide = game->AddComponent<ZoomDivideLine>();
    divide->DivideLine = renderer;
    return mgc;
}
