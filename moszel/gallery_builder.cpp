/*
 * Builds the gallery screen in code: a one-row scroll list of items, a detail window, side arrows
 * and the menu button that opens it all. The manager gets references to these parts and a function
 * that makes one item under a given parent. Small behaviours on each item watch its place on the
 * screen and its fade every frame, and the item's animator records whether it is centred, which
 * decides if a click counts. Callbacks hold references, so they do nothing once their target is
 * gone.
 */
#include "moszel/gallery_builder.h"

#include "engine/core/behaviour.h"
#include "engine/gfx/texture.h"
#include "engine/ui/animator.h"
#include "engine/ui/builders.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "moszel/xq_gallery_item.h"
#include "moszel/xq_gallery_manager.h"
#include "moszel/xq_gallery_soft_mask.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

namespace {

namespace ui = engine::ui;

constexpr int kGalleryCanvasOrder = 3;
constexpr engine::Vec2 kItemSize{300, 400};
// One step of the carousel is an item and its gap: 300 + 40 = 340.
constexpr float kItemSpacing = 40;
// Leaves 20 more than an item's own height of 400.
constexpr float kScrollHeight = 420;
constexpr engine::Vec2 kIconSize{288, 162};
constexpr float kCentreScale = 1.1f;
constexpr float kExitScale = 0.85f;
constexpr float kReflectionAlpha = 0.3f;
// The title's plate: opaque, so what lies under the carousel never shows through the title.
constexpr engine::Color kCaptionBand{0.02f, 0.02f, 0.03f, 1};
// How far a side item's title fades: white at this alpha on the plate still reads at better
// than 6:1, while the picture fades on with the item.
constexpr float kCaptionFloor = 0.55f;
constexpr engine::Color kBackground{0.05f, 0.05f, 0.08f, 0.97f};
// The placeholder picture an icon shows until its own arrives.
constexpr std::uint8_t kPlaceholderGrey = 80;
// The middle band in which an item counts as centred (its exit rule's band).
constexpr float kCentreBand = 0.02f;

// The item's look events: the centre looks mark it centred, the exit looks not. An item
// coming into (or leaving) the middle band plays its centre (exit) look.
class GalleryItemCentring : public engine::Behaviour {
  public:
    engine::Ref<xq_GalleryItem> item;

    void Update() override {
        xq_GalleryItem* i = item.get();
        // An item without a code is skipped, and its centred state stays as it was.
        if (!i || i->Code.empty())
            return;
        // With a band of 0.02 the item counts as centred from 0.48 to 0.52 of the width.
        const bool centred = std::fabs(i->ScreenHorizontalPosition() - 0.5f) <= kCentreBand;
        // Fires only on a change. As the state starts as not centred, an item that begins at the
        // side gets no exit event until it has been centred once.
        if (centred != centred_) {
            centred_ = centred;
            i->CenterEvent(centred);
        }
    }

  private:
    bool centred_ = false;
};

// The title fades with its item, never under the floor: it stands outside the item's fade
// and follows it from here.
class GalleryCaptionFade : public engine::Behaviour {
  public:
    engine::Ref<xq_GalleryItem> item;
    engine::Ref<ui::CanvasGroup> caption;

    void Update() override {
        xq_GalleryItem* i = item.get();
        ui::CanvasGroup* c = caption.get();
        // An item faded to 0.3 keeps its title at 0.55; one at 0.8 has its title at 0.8.
        if (i && c && i->GroupAlpha)
            c->alpha = std::max(kCaptionFloor, i->GroupAlpha->alpha);
    }
};

// A group that keeps the item's fade off this element.
ui::CanvasGroup* OutsideTheFade(engine::Object* o) {
    auto* group = o->AddComponent<ui::CanvasGroup>();
    group->ignoreParentGroups = true;
    return group;
}

std::shared_ptr<engine::Texture> Placeholder() {
    auto t = engine::Texture::Create(1, 1);
    auto& px = t->MutablePixels();
    // One pixel of four bytes, the last being full opacity; the image stretches it over its whole
    // area.
    px = {kPlaceholderGrey, kPlaceholderGrey, kPlaceholderGrey, 255};
    return t;
}

// The item's button, which also tells the item while a pointer holds it down.
class GalleryItemButton : public ui::Button {
  public:
    engine::Ref<xq_GalleryItem> item;

    void OnPointerDown(const ui::PointerEventData&) override { Hold(true); }
    void OnPointerUp(const ui::PointerEventData&) override { Hold(false); }

  private:
    void Hold(bool down) {
        if (xq_GalleryItem* i = item.get())
            i->OnMouseEvent(down);
    }
};

// Makes one complete item: the button and fade on the outer object, the pictures in an inner one
// with its own animator, and the title and its plate beside that. The manager calls it through
// ItemTemplate.
xq_GalleryItem* MakeItem(engine::Object* parent, engine::Object* galleryRoot) {
    // Numbered by the children already there, so the first under an empty parent is "GalleryItem
    // 0".
    const std::string name = "GalleryItem " + std::to_string(parent->children().size());
    // A fully transparent image over the whole item. The pictures, plate and title have
    // raycastTarget off, so the pointer meets this object, which carries the button.
    engine::Object* o = ui::CreateImage(name, parent, {1, 1, 1, 0})->object();
    auto* button = o->AddComponent<GalleryItemButton>();
    auto* item = o->AddComponent<xq_GalleryItem>();
    button->item = item;
    item->GroupAlpha = o->AddComponent<ui::CanvasGroup>();
    auto* animator = o->AddComponent<ui::Animator>();
    // Left and right variants share one scale, so the side an item comes from makes no difference
    // to its size here.
    for (const char* look : {"OnCenterR", "OnCenterL"})
        animator->AddState(look, {{kCentreScale, kCentreScale, 1}});
    for (const char* look : {"OnExitR", "OnExitL"})
        animator->AddState(look, {{kExitScale, kExitScale, 1}});
    engine::Ref<xq_GalleryItem> ref(item);
    animator->onStateEntered.Add([ref](const std::string& look) {
        // Relies on the state names given above: only the two centre looks start with "OnCenter".
        // A look added under another name would count as not centred and make the item ignore
        // clicks.
        if (xq_GalleryItem* i = ref.get())
            i->OnCenter = look.starts_with("OnCenter");
    });

    engine::Object* content = ui::CreateElement("Content", o)->object();
    ui::RectOf(content)->Stretch();
    item->ContentAnim = content->AddComponent<ui::Animator>();
    // One texture serves both the icon and its reflection.
    const auto placeholder = Placeholder();
    ui::Image* icon = ui::CreateImage("Icon", content);
    icon->texture = placeholder;
    ui::RectOf(icon->object())->Place({0.5f, 1}, kIconSize, {0, -20});
    icon->raycastTarget = false;
    item->Icon = icon;
    // The lower half of the icon upside down (its picture read bottom up), dimmed.
    ui::Image* reflection = ui::CreateImage("Reflection", content, {1, 1, 1, kReflectionAlpha});
    reflection->texture = placeholder;
    // The negative height makes v run from 0.5 at the bottom edge to 0 at the top, so the
    // picture's lowest row touches the icon and the image continues downwards from there.
    reflection->uvRect = {0, 0.5f, 1, -0.5f};
    ui::RectOf(reflection->object())
        ->Place({0.5f, 1}, {kIconSize.x, kIconSize.y / 2}, {0, -20 - kIconSize.y - 4});
    reflection->raycastTarget = false;
    item->Reflection = reflection;
    // A plate under the title, so it reads over the reflection and over the scene.
    ui::Image* band = ui::CreateImage("TextBand", o, kCaptionBand);
    band->raycastTarget = false;
    // Nothing drives this group's alpha, so the plate stays opaque, while the title's group below
    // is handed to GalleryCaptionFade.
    OutsideTheFade(band->object());
    ui::RectOf(band->object())->Place({0.5f, 0}, {kItemSize.x, 50}, {0, 30});
    ui::Label* title = ui::CreateLabel("Text", o, "");
    title->raycastTarget = false;
    // The same place and size as the plate; change both together.
    ui::RectOf(title->object())->Place({0.5f, 0}, {kItemSize.x, 50}, {0, 30});
    title->alignment = ui::TextAnchor::MiddleCenter;
    title->color = {1, 1, 1, 1};
    item->m_Text = title;
    auto* fade = o->AddComponent<GalleryCaptionFade>();
    fade->item = item;
    fade->caption = OutsideTheFade(title->object());

    o->AddComponent<GalleryItemCentring>()->item = item;
    engine::Ref<engine::Object> root(galleryRoot);
    button->onClick.Add([ref, root] {
        xq_GalleryItem* i = ref.get();
        // A click on an item at the side is ignored. On the centred one the item acts first, and
        // then the whole gallery is hidden.
        if (!i || !i->OnCenter)
            return;
        i->OpenFullWindow();
        if (engine::Object* r = root.get())
            r->SetActive(false);
    });
    return item;
}

// The detail window: hidden; its close button closes it.
void BuildFullWindow(engine::Object* root, xq_GalleryManager* manager) {
    ui::Image* window = ui::CreateImage("GalleryFullWindow", root, kBackground);
    ui::RectOf(window->object())->Place({0.5f, 0.5f}, {900, 600});
    engine::Object* w = window->object();
    // Twice the size of the list icon, 288 by 162, so the picture keeps its shape.
    ui::Image* icon = ui::CreateImage("FullIcon", w);
    ui::RectOf(icon->object())->Place({0.5f, 1}, {576, 324}, {0, -40});
    ui::Label* name = ui::CreateLabel("FullName", w, "", 32);
    ui::RectOf(name->object())->Place({0.5f, 0}, {860, 50}, {0, 170});
    ui::Label* info = ui::CreateLabel("FullInfo", w, "", 22);
    ui::RectOf(info->object())->Place({0.5f, 0}, {860, 80}, {0, 100});
    ui::Button* option = ui::CreateButton("FullOptionButton", w, "Play");
    ui::RectOf(option->object())->Place({0.5f, 0}, {200, 60}, {-120, 40});
    ui::Button* close = ui::CreateButton("FullCloseButton", w, "Close");
    ui::RectOf(close->object())->Place({0.5f, 0}, {200, 60}, {120, 40});
    engine::Ref<xq_GalleryManager> ref(manager);
    close->onClick.Add([ref] {
        if (xq_GalleryManager* m = ref.get())
            m->ClosetFullWindow();
    });
    // The manager reaches the window only through these references, so a part replaced here must
    // be handed over again.
    manager->FullWindowRoot = w;
    manager->m_FullIcon = icon;
    manager->m_TextName = name;
    manager->m_FullInfoText = info;
    manager->FullButtonOption = option;
    w->SetActive(false);
}

}  // namespace

// The panel passed in receives only the opening button; everything else goes on a canvas of its
// own. The returned manager sits under the hidden root, and its list is first set up when that
// button is clicked.
xq_GalleryManager* BuildGallery(engine::Object* menuPanel) {
    ui::Canvas* canvas = ui::CreateCanvas("GalleryCanvas", kGalleryCanvasOrder);
    ui::Image* background = ui::CreateImage("Gallery", canvas->object(), kBackground);
    ui::RectOf(background->object())->Stretch();
    engine::Object* root = background->object();

    auto* scrollView = ui::CreateElement("GalleryScroll", root);
    // Anchored to both sides at mid-height: the width follows the parent, as sizeDelta.x adds 0 to
    // it, while the height is fixed.
    scrollView->anchorMin = {0, 0.5f};
    scrollView->anchorMax = {1, 0.5f};
    scrollView->sizeDelta = {0, kScrollHeight};
    engine::Object* view = scrollView->object();
    view->AddComponent<ui::RectMask>();
    view->AddComponent<xq_GallerySoftMask>();
    auto* scroll = view->AddComponent<ui::ScrollRect>();
    engine::Object* content = scroll->content();
    auto* layout = content->AddComponent<ui::GridLayout>();
    layout->cellSize = kItemSize;
    layout->spacing = {kItemSpacing, 0};
    // A fixed count of one row makes the grid grow sideways only.
    layout->constraint = ui::GridLayout::Constraint::FixedRowCount;
    layout->constraintCount = 1;
    layout->childAlignment = ui::TextAnchor::MiddleLeft;

    auto* manager =
        ui::CreateElement("GalleryManager", root)->object()->AddComponent<xq_GalleryManager>();
    manager->GalleryPanel = content;
    manager->ScrollList = scroll;
    // Holds the plain root pointer; MakeItem wraps it in a reference for the click callback of
    // each item.
    manager->ItemTemplate = [root](engine::Object* parent) { return MakeItem(parent, root); };
    BuildFullWindow(root, manager);

    engine::Ref<xq_GalleryManager> ref(manager);
    // Makes the click handler for one arrow, with the direction fixed in it, so both arrows share
    // the same code.
    auto side = [ref](bool left) {
        return [ref, left] {
            if (xq_GalleryManager* m = ref.get())
                m->GoToSideList(left);
        };
    };
    ui::Button* leftArrow = ui::CreateButton("GalleryLeftButton", root, "<");
    ui::RectOf(leftArrow->object())->Place({0, 0.5f}, {80, 120}, {60, 0});
    leftArrow->onClick.Add(side(true));
    ui::Button* rightArrow = ui::CreateButton("GalleryRightButton", root, ">");
    ui::RectOf(rightArrow->object())->Place({1, 0.5f}, {80, 120}, {-60, 0});
    rightArrow->onClick.Add(side(false));
    engine::Ref<engine::Object> rootRef(root);
    ui::Button* close = ui::CreateButton("GalleryCloseButton", root, "Close");
    ui::RectOf(close->object())->Place({1, 1}, {200, 70}, {-120, -55});
    // Closing only hides the gallery; its items and manager stay for the next opening.
    close->onClick.Add([rootRef] {
        if (engine::Object* r = rootRef.get())
            r->SetActive(false);
    });

    // Stands in the menu rather than under the root, so it can still be clicked while the gallery
    // is inactive.
    ui::Button* open = ui::CreateButton("GalleryButton", menuPanel, "Gallery");
    ui::RectOf(open->object())->Place({1, 0}, {240, 80}, {-140, 360});
    open->onClick.Add([rootRef, ref] {
        // The root is activated before StartInit, so the set-up runs on an active gallery. It runs
        // again at each opening.
        if (engine::Object* r = rootRef.get())
            r->SetActive(true);
        if (xq_GalleryManager* m = ref.get())
            m->StartInit();
    });
    // Hidden last, after all parts are built and connected.
    root->SetActive(false);
    return manager;
}
