#pragma once
// The found marker of one tracker in one half. It sits on its tracker's box and follows it
// frame by frame (placed through SetHDRect by the tracker drawing), shows itself with an
// animation when found, blinks when another difference is found ("TRACKERFOUND") and hides
// when the level closes ("LEVELCLOSE").
//
// Markers are images on the play scene's marker canvas, which counts in screen pixels from
// the bottom-left corner, so a marker's position is its screen point.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "play/hd_rect.h"

#include <string>

class SuccessSprite : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Image> SpriteIm;
    engine::Ref<engine::ui::UIView> SpriteUIE;
    engine::Ref<engine::ui::UIView> SpriteContainerUIE;
    engine::Ref<engine::ui::Label> TrackerNumberText;
    bool IsCheat = false;
    bool IsBonus = false;
    bool IsWaiting = false;
    bool Player1Sel = true;
    bool pIsActive = false;
    // The pictures, by the backend's sprite names.
    std::string CheatSprite = "marker-cheat";
    std::string MaxSuccessSpriteP1 = "marker-ring-large-p1";
    std::string MinSuccessSpriteP1 = "marker-ring-small-p1";
    std::string MaxSuccessSpriteP2 = "marker-ring-large-p2";
    std::string MinSuccessSpriteP2 = "marker-ring-small-p2";
    engine::Color SpriteColourP1{1, 0, 0, 0.7f};
    engine::Color SpriteColourP2{0.5f, 1, 0, 0.7f};
    engine::Color SpriteColourBonus{0, 1, 1, 1};
    engine::Color SpriteColourCheat{1, 1, 1, 1};
    engine::Color SpriteColourWaiting{1, 1, 1, 0.7f};
    bool InAnimation = false;
    // The design size (the template's), taken when the marker starts.
    float width = 0, height = 0;
    // The size last given, screen pixels, before Scale.
    float desirewidth = 0, desireheight = 0;
    float Scale = 1;

    // Activates or deactivates the marker's object.
    void IsActive(bool active);
    bool IsActive() const { return pIsActive; }
    // Picture, colour, number label and the two event subscriptions.
    void SetSprite(int TrackerNumber);
    // Places and sizes the marker on a track-screen box (x, y: the box's top-left).
    void SetHDRect(const HDRect& RCT, bool BackOnScreen);
    void ShowSprite();
    void PlayLoopAnimations();
    void HideSprite();
    // The scale-and-rotate animation of the marker itself, and its end.
    void StartSpriteMoveMenxt();
    void StopSpriteMoveMenxt();

    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Routine Show();
    engine::Routine Blink();
    engine::Routine Hide();
    bool listening_ = false;
};
