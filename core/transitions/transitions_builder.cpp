#include "core/transitions/transitions_builder.h"

#include "core/transitions/lt_background.h"
#include "core/transitions/lt_circle_ring.h"
#include "engine/gfx/line_renderer.h"
#include "engine/ui/builders.h"

#include <string>

namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
namespace ui = engine::ui;

// Layout, in canvas units of a 1920 x 1080 reference screen.
constexpr Vec2 kReference{1920, 1080};
constexpr int kIrisOrder = 1000, kCirclesOrder = 1001;
constexpr Vec2 kIrisSize{200, 200};
// Fully open the opening is wider than the screen's diagonal; fully closed, a dot.
constexpr float kIrisOuterScale = 12, kIrisInnerScale = 0.02f;
// The covers reach this far past the mask's square, in its own units: at the closed scale
// still beyond the edges of the widest canvas.
constexpr float kCoverReach = 200000;
constexpr Color kIrisColor{0, 0, 0, 1}, kClear{0, 0, 0, 0};
constexpr float kOuterRing = 100, kInnerRing = 92, kRingWidth = 6;
constexpr Color kRingStart{0.95f, 0.75f, 0.2f, 1}, kRingEnd{0.9f, 0.3f, 0.2f, 1};
constexpr Vec2 kCirclesSize{240, 240};
constexpr float kCircleSizes[] = {240, 170, 100};
constexpr Color kCircleColors[] = {
    {0.2f, 0.55f, 0.95f, 0.9f}, {0.95f, 0.75f, 0.2f, 0.9f}, {0.9f, 0.3f, 0.2f, 0.9f}};
constexpr double kCirclesShowSeconds = 0.3, kCirclesHideSeconds = 0.25;

ui::Image* Picture(const char* name, Object* parent, Color color, const char* sprite) {
    ui::Image* image = ui::CreateImage(name, parent, color);
    image->sprite = sprite;
    image->raycastTarget = false;  // the overlays never take taps meant for the screen
    return image;
}

// A black cover laid out by its corners' distances from the mask's (see Stretch).
void Cover(const char* name, Object* mask, Vec2 offsetMin, Vec2 offsetMax) {
    ui::RectOf(Picture(name, mask, kIrisColor, "")->object())->Stretch(offsetMin, offsetMax);
}

void Ring(const char* name, Object* parent, float radius) {
    Object* o = ui::CreateElement(name, parent)->object();
    auto* line = o->AddComponent<engine::LineRenderer>();
    line->loop = false;
    line->startWidth = line->endWidth = kRingWidth;
    line->colorGradient = engine::Gradient::Between(kRingStart, kRingEnd);
    auto* ring = o->AddComponent<LTCircleRing>();
    ring->xradius = ring->yradius = radius;
    ring->RingTrs = o;
    ring->CreatePoints();
}

}  // namespace

IrisTransition* CreateIrisTransition() {
    ui::Canvas* canvas = ui::CreateCanvas("IrisCanvas", kIrisOrder, kReference);
    Object* root = canvas->object();
    root->SetActive(false);  // wakes once its parts are in place

    // The mask's sprite is its square with a round opening; four covers round the square hide
    // the rest of the screen, so a closed iris covers it all and an open one nothing.
    ui::Image* mask = Picture("Iris", root, kIrisColor, "IrisMask");
    ui::RectOf(mask->object())->Place({0.5f, 0.5f}, kIrisSize);
    const float w = kIrisSize.x, h = kIrisSize.y, e = kCoverReach;
    Cover("CoverLeft", mask->object(), {-e, -e}, {-w, e});
    Cover("CoverRight", mask->object(), {w, -e}, {e, e});
    Cover("CoverBottom", mask->object(), {0, -e}, {0, -h});
    Cover("CoverTop", mask->object(), {0, h}, {0, e});
    // The rings round the opening lie on a clear background that keeps at least the size it
    // has at a tenth of the mask's scale, so they stay a visible ring as the iris shuts.
    ui::Image* background = Picture("BackGround", mask->object(), kClear, "");
    ui::RectOf(background->object())->Stretch();
    background->object()->AddComponent<LTBackGround>()->MaskTransform = mask->object();
    Ring("OuterRing", background->object(), kOuterRing);
    Ring("InnerRing", background->object(), kInnerRing);

    auto* iris = root->AddComponent<IrisTransition>();
    iris->Iris = mask->object();
    iris->IrisOuterScale = kIrisOuterScale;
    iris->IrisInnerScale = kIrisInnerScale;
    mask->object()->transform.localScale = {kIrisOuterScale, kIrisOuterScale, 1};
    root->SetActive(true);
    return iris;
}

LogoCircles* CreateLogoCircles() {
    ui::Canvas* canvas = ui::CreateCanvas("LogoCirclesCanvas", kCirclesOrder, kReference);
    Object* root = canvas->object();
    root->SetActive(false);

    Object* circles = ui::CreateElement("Circles", root)->object();
    ui::RectOf(circles)->Place({0.5f, 0.5f}, kCirclesSize);
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Circle" + std::to_string(i + 1);
        ui::Image* c = Picture(name.c_str(), circles, kCircleColors[i], "LogoCircle");
        ui::RectOf(c->object())->Place({0.5f, 0.5f}, {kCircleSizes[i], kCircleSizes[i]});
    }
    auto* view = circles->AddComponent<ui::UIView>();
    view->showAnimation = {true, true, false, kCirclesShowSeconds, 0, ui::Ease::OutBack};
    view->hideAnimation = {true, true, false, kCirclesHideSeconds, 0, ui::Ease::InQuad};
    view->InstantHide();

    auto* logo = root->AddComponent<LogoCircles>();
    logo->ConnectCirlceUIE = view;
    root->SetActive(true);
    return logo;
}
