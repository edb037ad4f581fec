/*
 * Builds the connecting panel's object tree and wires its parts into the connectingtext component.
 * The root carries the component, the canvas hangs below it, and the text, bar and spinner sit
 * inside one view element so that they show and hide together. Everything starts empty or hidden;
 * the component fills it in later.
 */
#include "core/boot/connecting_panel_builder.h"

#include "core/boot/connecting_text.h"
#include "engine/core/object.h"
#include "engine/ui/builders.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/view.h"

namespace {

// Layout, in units of the reference screen.
constexpr engine::Vec2 kReference{1920, 1080};
constexpr float kMatch = 0.5f;
// Over the iris (1000) and the logo circles (1001).
constexpr int kSortingOrder = 1002;
// The text takes up -40 to 40 around the panel's centre and the bar -69 to -51, which leaves 11
// units between them and keeps both inside the panel's -80 to 80.
constexpr engine::Vec2 kPanelSize{900, 160};
constexpr engine::Vec2 kPanelPosition{0, -300};  // below the logo circles
constexpr engine::Vec2 kTextSize{900, 80};
constexpr float kFontSize = 44;
constexpr engine::Vec2 kBarSize{700, 18};
constexpr engine::Vec2 kBarPosition{0, -60};
constexpr engine::Vec2 kSpinnerSize{64, 64};
// Spans -532 to -468, so the spinner stands 18 units to the left of the panel's edge at -450.
constexpr engine::Vec2 kSpinnerPosition{-500, 0};
constexpr engine::Color kTextColour{1, 1, 1, 1};
constexpr engine::Color kBarBackColour{1, 1, 1, 0.25f};
constexpr engine::Color kBarColour{0.98f, 0.76f, 0.18f, 1};
constexpr double kShowSeconds = 0.3;
constexpr double kHideSeconds = 0.3;

}  // namespace

connectingtext* CreateConnectingPanel() {
    namespace ui = engine::ui;
    engine::Object* root = engine::Object::Create("connectingtext");

    ui::Canvas* canvas = ui::CreateCanvas("ConnectionCanvas", kSortingOrder, kReference, kMatch);
    // The canvas must hang below the root, because the component keeps and hides the root object
    // and the canvas has to follow it.
    canvas->object()->SetParent(root);
    // Must be on the canvas's own object: connectingtext::Initialise looks for it there.
    canvas->object()->AddComponent<ui::CanvasGroup>();

    ui::RectTransform* panel = ui::CreateElement("ConnectTextUIE", canvas->object());
    panel->Place({0.5f, 0.5f}, kPanelSize, kPanelPosition);
    auto* view = panel->object()->AddComponent<ui::UIView>();
    view->showAnimation.duration = kShowSeconds;
    view->hideAnimation.duration = kHideSeconds;

    ui::Label* text = ui::CreateLabel("ConnectText", panel->object(), "", kFontSize);
    ui::RectOf(text->object())->Place({0.5f, 0.5f}, kTextSize, {});
    text->alignment = ui::TextAnchor::MiddleCenter;
    text->color = kTextColour;

    ui::Image* barBack = ui::CreateImage("ProgressBack", panel->object(), kBarBackColour);
    ui::RectOf(barBack->object())->Place({0.5f, 0.5f}, kBarSize, kBarPosition);
    ui::Image* bar = ui::CreateImage("ProgressImage", barBack->object(), kBarColour);
    ui::RectOf(bar->object())->Stretch();
    // SetProgress later animates this fill from empty towards 1.
    bar->SetFill(0);

    ui::Image* spinner = ui::CreateImage("ConnectionSprite", panel->object());
    ui::RectOf(spinner->object())->Place({0.5f, 0.5f}, kSpinnerSize, kSpinnerPosition);
    ui::Image* inner = ui::CreateImage("ConnectionInnerSprite", spinner->object());
    ui::RectOf(inner->object())->Stretch();
    // The inner image is a child of the spinner, so this hides both.
    spinner->object()->SetActive(false);

    auto* ct = root->AddComponent<connectingtext>();
    // The fields have to be set before the component's first Update, whose Initialise reads
    // ConnectionCanvas and hides the panel.
    ct->ConnectText = text;
    ct->ConnectionCanvas = canvas;
    ct->ConnectTextUIE = view;
    ct->ProgressImage = bar;
    ct->ConnectionSprite = spinner;
    ct->ConnectionInnerSprite = inner;
    // When an earlier panel exists, this one destroys itself in Awake; connectingtext::instance is
    // the one to use later on.
    return ct;
}
