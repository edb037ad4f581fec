/*
 * Drives one found marker's look, place and animations. SetSprite chooses the look from the flags
 * and subscribes to the two events, so the flags must be set before it is called. InAnimation
 * keeps the show and blink routines from starting over each other, and pIsActive decides whether
 * showing and hiding do anything.
 */
#include "play/success_sprite.h"

#include "core/app/app.h"
#include "core/app/event_manager.h"
#include "engine/ui/rect_transform.h"
#include "play/chg_sprite_transform.h"
#include "play/draw_objects.h"
#include "play/scr.h"

namespace {
constexpr double kAnimationSecs = 1.1;
}

void SuccessSprite::Awake() {
    // Reads the design size before SetHDRect overwrites sizeDelta. The object must have a rect
    // transform.
    auto* rt = engine::ui::RectOf(object());
    width = rt->sizeDelta.x;
    height = rt->sizeDelta.y;
    if (!TrackerNumberText)
        TrackerNumberText = object()->GetComponent<engine::ui::Label>();
}

// Also called by SetSprite to drop old subscriptions; listening_ makes a repeated call harmless.
void SuccessSprite::OnDestroy() {
    if (!listening_)
        return;
    EventManager::StopListening(EventManager::TRACKERFOUND, this,
                                &SuccessSprite::PlayLoopAnimations);
    EventManager::StopListening(EventManager::LEVELCLOSE, this, &SuccessSprite::HideSprite);
    listening_ = false;
}

// Keeps pIsActive in step with the object. Switching the object directly would leave the flag
// stale for ShowSprite and HideSprite.
void SuccessSprite::IsActive(bool active) {
    pIsActive = active;
    object()->SetActive(active);
}

void SuccessSprite::SetSprite(int TrackerNumber) {
    const CurrentSettings& csi = *App::CSI;
    if (TrackerNumberText) {
        TrackerNumberText->object()->SetActive(csi.ShowTrackerNumbers && TrackerNumber > 0);
        TrackerNumberText->text = TrackerNumber > 0 ? std::to_string(TrackerNumber) : "";
    }
    // The second player's look applies only in two-player games; otherwise Player1Sel is ignored.
    const bool player2 = !Player1Sel && scr::CPS.TwoPlayer;
    std::string picture;
    switch (csi.SpriteType) {
        case 0:
            picture = player2 ? MinSuccessSpriteP2 : MinSuccessSpriteP1;
            break;
        case 1:
        case 2:
            picture = player2 ? MaxSuccessSpriteP2 : MaxSuccessSpriteP1;
            break;
        case 3:
            picture = player2 ? MinSuccessSpriteP1 : MaxSuccessSpriteP1;
            break;
        default:
            picture = MinSuccessSpriteP1;
            break;
    }
    engine::Color colour = player2 ? SpriteColourP2 : SpriteColourP1;
    // Later cases override earlier ones: bonus changes only the colour, cheat replaces picture and
    // colour, and waiting replaces both again. A bonus marker that is also a cheat marker thus
    // looks like a cheat marker.
    if (IsBonus)
        colour = SpriteColourBonus;
    if (IsCheat) {
        picture = CheatSprite;
        colour = SpriteColourCheat;
    }
    // Replaces the 0.7 alpha of the player colours, so markers are opaque unless waiting.
    colour.a = 1;
    if (IsWaiting) {
        picture = MaxSuccessSpriteP1;
        colour = SpriteColourWaiting;
        colour.a = 0.7f;
    }
    if (SpriteIm) {
        SpriteIm->sprite = picture;
        SpriteIm->color = colour;
    }
    OnDestroy();  // one subscription of each, never two
    EventManager::StartListening(EventManager::TRACKERFOUND, this,
                                 &SuccessSprite::PlayLoopAnimations);
    EventManager::StartListening(EventManager::LEVELCLOSE, this, &SuccessSprite::HideSprite);
    listening_ = true;
}

void SuccessSprite::SetHDRect(const HDRect& RCT, bool BackOnScreen) {
    const engine::Vec2 screen = DrawObjects::ConvertHDtoScreen({RCT.CenterX(), RCT.CenterY()});
    auto* rt = engine::ui::RectOf(object());
    rt->SetAnchoredPosition(screen);
    object()->transform.localPosition.z = 1;
    desirewidth = DrawObjects::VidDistanceScreen(RCT.width);
    desireheight = DrawObjects::VidDistanceScreen(RCT.height);
    rt->sizeDelta = {desirewidth * Scale, desireheight * Scale};
    // Shows an active marker at once, without its animation, and frees InAnimation so that a new
    // animation may start.
    if (BackOnScreen) {
        if (pIsActive) {
            if (SpriteContainerUIE)
                SpriteContainerUIE->InstantShow();
            if (SpriteUIE)
                SpriteUIE->InstantShow();
        }
        InAnimation = false;
    }
}

void SuccessSprite::ShowSprite() {
    if (InAnimation || !pIsActive)
        return;
    StartRoutine(Show());
}

// Hides instantly first so that the show animation starts from the hidden state. The flag stays
// set for 1.1 seconds, even without a SpriteUIE.
engine::Routine SuccessSprite::Show() {
    InAnimation = true;
    if (SpriteUIE) {
        SpriteUIE->InstantHide();
        SpriteUIE->object()->SetActive(true);
        SpriteUIE->Show();
    }
    co_await engine::Seconds(kAnimationSecs);
    InAnimation = false;
}

void SuccessSprite::PlayLoopAnimations() {
    if (!SpriteContainerUIE || InAnimation)
        return;
    auto* container = SpriteContainerUIE->object();
    if (!container->activeInHierarchy() || !SpriteContainerUIE->enabled())
        return;
    StartRoutine(Blink());
}

engine::Routine SuccessSprite::Blink() {
    if (!object()->activeSelf())
        co_return;
    InAnimation = true;
    SpriteContainerUIE->Hide();
    co_await engine::Seconds(kAnimationSecs);
    SpriteContainerUIE->object()->SetActive(true);
    SpriteContainerUIE->Show();
    co_await engine::Seconds(kAnimationSecs);
    InAnimation = false;
}

void SuccessSprite::HideSprite() {
    if (!pIsActive)
        return;
    StartRoutine(Hide());
}

engine::Routine SuccessSprite::Hide() {
    co_await engine::NextFrame();
    if (SpriteUIE)
        SpriteUIE->Hide();
}

void SuccessSprite::StartSpriteMoveMenxt() {
    if (auto* move = object()->GetComponent<ChgSpriteTransform>())
        move->StartMoveMent();
}

// Deactivates the marker, after which ShowSprite and HideSprite do nothing until IsActive(true).
void SuccessSprite::StopSpriteMoveMenxt() {
    IsActive(false);
}
