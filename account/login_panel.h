#pragma once
// The main menu's account panel: sign in with an e-mail address and password (choosing one
// of the e-mail users kept on this device), create an e-mail account, or sign out to the
// device account. It never signs in itself: each button builds a UserLogin and asks
// App::ReLogin for a new sign-in. The menu's screen controller opens and closes it.
//
// Passwords are masked in every mode, and a remembered password is filled in only when its
// login allows it (StorePassword).
#include "core/app/game_enums.h"
#include "core/player/user_login.h"
#include "core/services/scene_display.h"
#include "engine/core/behaviour.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/list_view.h"

#include <memory>
#include <string>
#include <vector>

class LoginPanel : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::InputField> EmailAddrIF, PasswordIF, DisplayNameIF;
    engine::Ref<engine::ui::ListView> CurrUserLV;
    engine::Ref<engine::ui::Label> EmailAddrText, DisplayNameText, LoginButText, TitleText,
        ErrorText;
    engine::Ref<engine::ui::Button> LoginBut, LogOutBut, CancelBut, SetNewPassword,
        FacebookLoginBut, GoogleLoginBut;
    engine::Ref<engine::ui::CanvasGroup> CGInput;
    LoginMenuType CurrentLoginType = LoginMenuType::Login;
    engine::Ref<SceneDisplay> SD;

    void Start() override;

    // Prepares the panel for a mode; bForceLogin is accepted for the callers and not used.
    void SetupLoginScreen(LoginMenuType LoginType, bool bForceLogin);

    void LoginButton();
    void CreateAccountButton();
    void LogOutButton();
    void CancelButton();
    // The user list's selection changed.
    void UserDDChanged();

    void SetUpUserListDD(const std::string& NewUser);
    void SetupLoginExisting();
    void ShowListView(bool isOn);
    void ShowDisplayName(bool Show);
    void ShowLoginError();
    static void FillDropDownLV(engine::ui::ListView& DD, const std::vector<std::string>& ListArr,
                               bool IgnoreDevice);
    // The index of str in the list; 0 when it is not there.
    static int FindLVValue(const std::string& str, const engine::ui::ListView& LV);
    // The error text, "" when the fields are acceptable; shown in ErrorText.
    std::string CheckNewAccountDetails();
    std::string CheckLoginDetails();
    UserLogin RetCurrLogin() const;
    void CloseLoginPanel();

    // The same on a simple option list.
    static void FillDropDown(engine::ui::Dropdown& DD, const std::vector<std::string>& ListArr,
                             bool IgnoreDevice);
    static std::string ReturnDDCode(const engine::ui::Dropdown& DD, int DDValue);
    // The first option that starts with str; 0 when none.
    static int FindDDValue(const std::string& str, const engine::ui::Dropdown& DD);

  private:
    void SetField(engine::ui::InputField* field, const std::string& text);
    void ShowInput(engine::ui::InputField* field, bool show);
    void RequestSignIn(const UserLogin& login, LoginMenuType type);
};
