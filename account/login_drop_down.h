#pragma once
// The main menu's choice of the other sign-in providers (Google, the games service, and the
// providers still to come), offered instead of the plain Google sign-in when the stored
// setting "ShowLoginDropDown" is 1.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/view.h"

#include <string>

class LoginDropDown : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::UIView> DropDown;
    engine::Object* ZarvoLoginButton = nullptr;
    engine::Object* GoogleLoginButton = nullptr;
    engine::Object* FacebookLoginButton = nullptr;
    engine::Object* TwitterLoginButton = nullptr;

    static bool ShowLoginDropDown();
    static void SetShowLoginDropDownOverride(bool Show);

    void OpenDropDown();
    void CloseDropDown();
    void GoogleLogin();
    void GooglePlayGamesSignIn();
    void FacebookLogin();
    void TwitterLogin();
    // The platform's social sign-in of the local player; the outcome in a dialog.
    void SociallocalUserAuthenticate();
    // An information dialog that returns to the current screen; then the drop-down closes.
    void TempSolution(const std::string& Title, const std::string& Message);

  private:
    engine::Routine AwaitSocial();
};
