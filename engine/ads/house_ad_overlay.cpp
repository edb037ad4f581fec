/*
 * Builds the advert's canvas in code and switches its corner between countdown and close button.
 * The constructor creates all elements once and hands the two callbacks to the buttons; after that
 * the owner calls SetSecondsToClose repeatedly, and that call alone decides what the corner shows.
 * The elements belong to the scene, so the overlay keeps only weak handles and checks them before
 * use.
 */
#include "engine/ads/house_ad_overlay.h"

#include "engine/ui/builders.h"

#include <cmath>
#include <string>

namespace engine::ads {
namespace {

constexpr Vec2 kReference{1920, 1080};
// Above every overlay of the game (iris, logo circles, connecting panel, dialogs).
constexpr int kSortingOrder = 5000;
constexpr Color kBackdrop{0, 0, 0, 1};
constexpr Vec2 kCloseSize{120, 120};
constexpr Vec2 kClosePosition{-40, -40};
constexpr Vec2 kCountdownSize{320, 80};
constexpr Vec2 kClickSize{360, 100};
constexpr Vec2 kClickPosition{0, 60};
constexpr float kFontSize = 40;

}  // namespace

HouseAdOverlay::HouseAdOverlay(std::shared_ptr<Texture> picture, bool clickThrough,
                               std::function<void()> onClose, std::function<void()> onClick) {
    ui::Canvas* canvas = ui::CreateCanvas("HouseAdvert", kSortingOrder, kReference);
    Object* root = canvas->object();
    DontDestroyOnLoad(root);
    root_ = root->weak_from_this();

    // The backdrop takes every pointer, so nothing underneath reacts while the advert shows.
    ui::Image* backdrop = ui::CreateImage("AdBackdrop", root, kBackdrop);
    ui::RectOf(backdrop->object())->Stretch();
    ui::Image* video = ui::CreateImage("AdVideo", root);
    ui::RectOf(video->object())->Stretch();
    video->texture = std::move(picture);
    video->preserveAspect = true;
    // The picture lets pointers through to the backdrop, which takes them.
    video->raycastTarget = false;

    ui::Label* countdown = ui::CreateLabel("AdCountdown", root, "", kFontSize);
    // Shares its corner and offset with the close button, which works because the label is blank
    // whenever the button shows.
    ui::RectOf(countdown->object())->Place({1, 1}, kCountdownSize, kClosePosition);
    countdown->alignment = ui::TextAnchor::MiddleRight;
    countdown_ = countdown;

    ui::Button* close = ui::CreateButton("AdCloseButton", root, "X");
    ui::RectOf(close->object())->Place({1, 1}, kCloseSize, kClosePosition);
    close->onClick.Add(std::move(onClose));
    // Hidden until SetSecondsToClose is given 0 or less.
    close->object()->SetActive(false);
    close_ = close;

    if (clickThrough) {
        ui::Button* click = ui::CreateButton("AdClickThrough", root, "Learn more");
        ui::RectOf(click->object())->Place({0.5f, 0}, kClickSize, kClickPosition);
        click->onClick.Add(std::move(onClick));
    }
}

HouseAdOverlay::~HouseAdOverlay() {
    // The root may already have been destroyed elsewhere; otherwise the whole view goes with it.
    if (auto root = root_.lock())
        Destroy(root.get());
}

void HouseAdOverlay::SetSecondsToClose(double seconds) {
    const bool show = seconds <= 0;
    if (auto* close = close_.get(); close && close->object()->activeSelf() != show)
        close->object()->SetActive(show);
    // Rounds up, so 2.1 reads "3" and 0.2 still reads "1"; "0" is never displayed, as the button
    // takes over there.
    if (auto* label = countdown_.get())
        label->text = show ? "" : std::to_string(static_cast<int>(std::ceil(seconds)));
}

bool HouseAdOverlay::CloseShown() const {
    auto* close = close_.get();
    return close && close->object()->activeSelf();
}

}  // namespace engine::ads
