#pragma once
// The visible side of the sign-in scene: the background (the camera's clear colour, drawn as
// a full-screen image at the back), the title, the music, the start-up exit element and the
// connecting text, brought up in a fixed order before the sign-in sequence is told to go on.
#include "core/app/game_enums.h"
#include "core/services/delegates.h"
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/tween.h"
#include "engine/ui/view.h"

#include <string>

class LoginUpdate;
class connectingtext;
struct BaseColorRange;

class LoginSceneDisplay : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Canvas> ConnectionCanvas;
    engine::Object* Cam = nullptr;
    // What the camera clears the screen with.
    engine::Ref<engine::ui::Image> CamBackground;
    engine::Color StartBackGroundColor{0, 0, 0, 1};
    engine::Color BackGroundColor{0, 0, 0, 1};
    engine::Ref<engine::ui::UIView> StartUpExitUIE;
    engine::Ref<connectingtext> CT;
    engine::Ref<LoginUpdate> LGU;

    void Start() override;

    // The opening, one step per resumption; CompletionEvent at the end. BackFromGame is not
    // used.
    engine::Routine SetupSceneButtons(VidStartEventHandler CompletionEvent, bool BackFromGame);
    void SetConnectingText(const std::string& NewStr);
    // At once with duration 0, else a tween from the present colour.
    void SetbackGroundColor(float r, float g, float b, float a, float duration);
    void SetbackGroundBCR(const BaseColorRange& n, float duration);
    // The sign-in scene has no login menu.
    void StartLoginMenu(LoginMenuType LoginType, bool bForceLogin);
    // Shows (animated) or hides the start-up exit element.
    void ShowStartUpExit(bool show);

    engine::Color BackgroundColor() const;

  private:
    engine::ui::Tween backgroundTween_;
};
