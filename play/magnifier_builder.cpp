#include "play/magnifier_builder.h"

#include "engine/gfx/line_renderer.h"
#include "engine/ui/builders.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/view.h"
#include "play/game_display.h"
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
constexpr engine::Color kRingColour{1, 1, 1, 0.25f};
constexpr engine::Color kHandleColour{1, 0.85f, 0.3f, 0.9f};
constexpr engine::Vec2 kHandleSize{36, 36};
constexpr engine::Vec2 kButtonSize{160, 56};
constexpr engine::Vec2 kLightsPanelSize{180, 72};
constexpr engine::Vec2 kLightsPanelPosition{-20, 20};  // from the bottom right
constexpr engine::Color kDivideColour{1, 1, 1, 0.8f};

MagnLens MakeLens(MagnGlassControl* mgc, scr* controller, engine::Object* parent, bool twin) {
    ui::RectTransform* lens = ui::CreateElement("MagnifyGlass", parent);
    lens->anchorMin = lens->anchorMax = {0, 0};
    auto* drag = lens->object()->AddComponent<DragMagnGlass>();
    drag->MGC = mgc;
    drag->SCR = controller;
    drag->UseOffset = twin;
    ui::Image* ring = ui::CreateImage("MagnifyGlassSurround", lens->object(), kRingColour);
    ring->sprite = "MagnifyGlassSurround";
    ui::RectOf(ring->object())->Stretch();
    ui::Image* size = ui::CreateImage("MagSizeHandle", lens->object(), kHandleColour);
    ui::RectOf(size->object())->Place({1, 0}, kHandleSize);
    size->object()->AddComponent<DragMagGLSize>()->MGC = mgc;
    ui::Image* knobImage = ui::CreateImage("MagKnob", lens->object(), kHandleColour);
    ui::RectOf(knobImage->object())->Place({1, 1}, kHandleSize);
    auto* knob = knobImage->object()->AddComponent<DragMagGLMagnification>();
    knob->MGC = mgc;
    knob->onTwin = twin;
    knob->RotationPanel = ui::CreateElement("RotationPanel", knobImage->object());
    lens->object()->SetActive(false);
    return {lens, ring, knob};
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

ui::UIView* LightsPanel(const char* name, engine::Object* parent) {
    ui::RectTransform* rt = ui::CreateElement(name, parent);
    rt->Place({1, 0}, kLightsPanelSize, kLightsPanelPosition);
    rt->pivot = {1, 0};
    auto* view = rt->object()->AddComponent<ui::UIView>();
    rt->object()->SetActive(false);
    return view;
}

ui::Button* PanelButton(const char* name, engine::Object* parent, const char* caption) {
    ui::Button* b = ui::CreateButton(name, parent, caption);
    ui::RectOf(b->object())->Place({0.5f, 0.5f}, kButtonSize);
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

    ui::UIView* lightsOn = LightsPanel("LightsOn", root);
    ui::UIView* lightsOff = LightsPanel("LightsOff", root);
    PanelButton("MagnGlassLO", lightsOn->object(), "Magnify")->onClick.Add([mgc] {
        mgc->SwitchMagnifyGlass();
    });
    PanelButton("MagnGlassLF", lightsOff->object(), "Magnify")->onClick.Add([mgc] {
        mgc->SwitchMagnifyGlass();
    });
    ui::UIView* sngMag = LightsPanel("SngMag", root);
    ui::Button* close = PanelButton("SngMagGGlassButton", sngMag->object(), "Close");
    close->onClick.Add([mgc] { mgc->SwitchMagnifyGlass(); });
    display->LightsOn = lightsOn;
    display->LightsOff = lightsOff;
    display->SngMag = sngMag;
    display->SngMagGGlassButton = close->object();

    engine::Object* line = engine::Object::Create("ZoomDivideLine", root);
    auto* renderer = line->AddComponent<engine::LineRenderer>();
    renderer->useWorldSpace = true;
    renderer->colorGradient = engine::Gradient::Solid(kDivideColour);
    auto* divide = game->AddComponent<ZoomDivideLine>();
    divide->DivideLine = renderer;
    return mgc;
}
