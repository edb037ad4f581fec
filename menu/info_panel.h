#pragma once
// The main menu's information screen: hints left (or the countdown to the next refill), the
// total score, a greeting with the signed-in name, the version with the login type's code,
// the explanations of optional play features, and links to the game's pages.
#include "engine/core/behaviour.h"
#include "engine/core/clock.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

#include <string>

class MenuSceneDisplay;

class InfoPanel : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Label> HintsLeft_Title, HintsLeft_Status;
    engine::Ref<engine::ui::Label> Score_Title, Score_Status;
    engine::Ref<engine::ui::Label> Hello_Title, UserName_Title;
    engine::Ref<engine::ui::RectTransform> HelloPanel;
    engine::Ref<engine::ui::RectTransform> AccountLogin, GoogleLogin;
    engine::Ref<engine::ui::RectTransform> InformationPanel, ContentRectTransform;
    engine::Ref<engine::ui::RectTransform> ZoomPinchPanel, LightsPanel, MagGlassPanel, SngMagPanel;
    engine::Ref<engine::ui::Label> VersionNo_Status;
    engine::Ref<MenuSceneDisplay> SD;

    void Start() override;
    // While the information screen is in view the hints line follows the refill countdown.
    void Update() override;

    void Init();
    void SetHints();
    void SetScore();
    void SetHelloPanel();
    static std::string Loginsymbol();
    static std::string TimeLeft(engine::Clock::time_point::duration ts);

    void OpenZarvoWebsite();
    void OpenZarvoFacebook();
    void OpenDataPrivacyWebsite();
    void ShowGDPRStatement();
};
