/*
 * Uses one set of controls for signing in and for creating an account, checks what was typed and
 * hands the login to App. SetupLoginScreen arranges the controls for a mode and keeps it in
 * CurrentLoginType, which decides whether LoginButton and CreateAccountButton submit or merely
 * change the screen. In Login mode a list of known users can stand in for the email field; a
 * choice in it goes through UserDDChanged, which loads that user's stored login. Input that passes
 * its check ends in RequestSignIn, which calls App::ReLogin and closes the panel.
 */
#include "account/login_panel.h"

#include "core/app/app.h"
#include "core/dialogs/dialog_display.h"
#include "core/settings/current_settings.h"
#include "engine/core/device.h"
#include "engine/core/object.h"

namespace {

constexpr const char* kDevice = "DEVICE";
constexpr float kDimmedInput = 0.18f;

using ContentType = engine::ui::InputField::ContentType;

// Empty parts are kept: "a,,b" gives "a", "" and "b", and a comma at the end adds an empty last
// item. Empty text gives no items at all.
std::vector<std::string> SplitAtCommas(const std::string& list) {
    std::vector<std::string> out;
    if (list.empty())
        return out;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = list.find(',', start);
        // When no comma is left, comma is npos and the length is far too large; substr cuts it
        // down to the rest of the text, which becomes the last item.
        out.push_back(list.substr(start, comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return out;
}

bool DevMode() {
    return App::CSI && App::CSI->DevMode;
}

void Show(engine::Component* c, bool show) {
    if (c)
        c->object()->SetActive(show);
}

void SetLabel(engine::ui::Label* label, const std::string& text) {
    if (label)
        label->text = text;
}

}  // namespace

void LoginPanel::Start() {
    CurrentLoginType = LoginMenuType::Login;
    if (auto* list = CurrUserLV.get()) {
        // The listener keeps a Ref and asks it for the panel at each change; if it gets null, the
        // change is ignored.
        engine::Ref<LoginPanel> self(this);
        list->onSelectionChanged.Add([self](int) {
            if (auto* panel = self.get())
                panel->UserDDChanged();
        });
    }
}

void LoginPanel::SetField(engine::ui::InputField* field, const std::string& text) {
    // Filling a field from code raises no change notice, so listeners do not take it for typing.
    if (field)
        field->SetTextWithoutNotify(text);
}

void LoginPanel::ShowInput(engine::ui::InputField* field, bool show) {
    if (!field)
        return;
    field->interactable = show;
    field->object()->SetActive(show);
}

void LoginPanel::SetupLoginScreen(LoginMenuType LoginType, bool) {
    SetLabel(ErrorText.get(), "");
    CurrentLoginType = LoginType;
    switch (LoginType) {
        case LoginMenuType::Login: {
            SetLabel(TitleText.get(), "Player Login");
            SetLabel(LoginButText.get(), "Login");
            Show(LoginBut.get(), true);
            Show(CancelBut.get(), true);
            const std::shared_ptr<UserLogin> current = App::CurrentUserLogin;
            SetUpUserListDD(current ? current->UserName : "");
            if (current) {
                SetField(EmailAddrIF.get(), current->UserName);
                // The password is filled in only for a login that has StorePassword set; otherwise
                // the field is emptied.
                SetField(PasswordIF.get(), current->StorePassword ? current->Password : "");
                SetField(DisplayNameIF.get(), current->DisplayName);
            }
            auto* list = CurrUserLV.get();
            if (list && list->Count() > 1) {
                ShowListView(true);
                // Index 0 or below does not count as a choice, and UserDDChanged loads nothing for
                // it. Another item is picked instead: index 1 in a list of two, index 2 in a
                // longer one.
                if (list->selectedIndex() <= 0)
                    list->SetSelectedIndex(list->Count() < 3 ? list->Count() - 1 : 2);
                SetLabel(EmailAddrText.get(), "Select User");
                ShowInput(EmailAddrIF.get(), false);
                ShowDisplayName(false);
            } else {
                SetupLoginExisting();
            }
            break;
        }
        case LoginMenuType::LoginError:
            SetLabel(TitleText.get(), "Login Error");
            SetLabel(LoginButText.get(), "Login");
            Show(LoginBut.get(), true);
            Show(CancelBut.get(), true);
            // The input fields are not touched in this mode, so what the player typed is still
            // there to be corrected.
            ShowLoginError();
            break;
        case LoginMenuType::NewAccount:
        case LoginMenuType::NewAccountError: {
            const bool error = LoginType == LoginMenuType::NewAccountError;
            SetLabel(TitleText.get(), error ? "New Account Error" : "Create New Login");
            // In the account modes LoginButton submits nothing and only leads back to the Login
            // screen, hence this caption.
            SetLabel(LoginButText.get(), "Login Existing");
            SetLabel(EmailAddrText.get(), "Email Address");
            ShowInput(EmailAddrIF.get(), true);
            ShowInput(DisplayNameIF.get(), true);
            ShowDisplayName(true);
            ShowListView(false);
            // A fresh account starts with empty fields; after an error the typed values stay, so
            // that the player need not enter them again.
            if (!error) {
                SetField(EmailAddrIF.get(), "");
                SetField(PasswordIF.get(), "");
                SetField(DisplayNameIF.get(), "");
            } else {
                ShowLoginError();
                Show(CancelBut.get(), true);
            }
            break;
        }
        // The layout stays as it was for these modes. LoginButton then leads to the Login screen,
        // and CreateAccountButton does nothing.
        case LoginMenuType::DefaultLogin:
        case LoginMenuType::GoogleLoginError:
            break;
    }
    // Masked while typed, in every mode.
    if (auto* password = PasswordIF.get()) {
        password->contentType = ContentType::Password;
        // The label is rebuilt so that text already in the field is shown masked as well.
        password->ForceLabelUpdate();
    }
}

void LoginPanel::SetUpUserListDD(const std::string& NewUser) {
    // App's user list is brought up to date before it is read below to fill the view.
    App::SetAddtoUserList(NewUser);
    auto* list = CurrUserLV.get();
    if (!list)
        return;
    // The "DEVICE" entry is offered only in DevMode.
    FillDropDownLV(*list, SplitAtCommas(App::UserList), !DevMode());
    // A name that is not in the list selects index 0, as FindLVValue has no other answer for it.
    list->SetSelectedIndex(FindLVValue(NewUser, *list));
    // One item is no choice, so the email field takes the list's place.
    if (list->Count() == 1)
        SetupLoginExisting();
}

void LoginPanel::SetupLoginExisting() {
    SetLabel(EmailAddrText.get(), "Email Address");
    SetField(EmailAddrIF.get(), "");
    SetField(PasswordIF.get(), "");
    SetField(DisplayNameIF.get(), "");
    ShowDisplayName(false);
    // ShowDisplayName changes only what is visible, so input is switched off separately. The
    // account modes turn both on again through ShowInput.
    if (auto* name = DisplayNameIF.get())
        name->interactable = false;
    ShowInput(EmailAddrIF.get(), true);
    ShowListView(false);
}

void LoginPanel::ShowListView(bool isOn) {
    if (auto* list = CurrUserLV.get())
        list->object()->SetActive(isOn);
    // The input group is dimmed to 0.18 while the list is up and returns to full strength with the
    // fields.
    if (auto* group = CGInput.get())
        group->alpha = isOn ? kDimmedInput : 1.0f;
    SetLabel(EmailAddrText.get(), isOn ? "Select User" : "Email Address");
}

void LoginPanel::ShowDisplayName(bool show) {
    Show(DisplayNameIF.get(), show);
    Show(DisplayNameText.get(), show);
}

void LoginPanel::UserDDChanged() {
    // The fields are emptied before the index is tested, so nothing of the previous user stays
    // behind when no real choice was made.
    SetupLoginExisting();
    auto* list = CurrUserLV.get();
    if (!list || list->selectedIndex() <= 0)
        return;
    UserLogin stored;
    stored.UserName = list->selectedItem();
    // The name has to be set first, as it is what tells LoadFromPrefs whose login is wanted.
    stored.LoadFromPrefs(false);
    SetField(EmailAddrIF.get(), stored.UserName);
    SetField(PasswordIF.get(), stored.StorePassword ? stored.Password : "");
    SetField(DisplayNameIF.get(), stored.DisplayName);
    if (auto* password = PasswordIF.get()) {
        password->contentType = ContentType::Password;
        password->ForceLabelUpdate();
    }
    ShowListView(false);
}

// Shows the message and also returns it; empty text means the check passed. Only the email is
// looked at, so an empty password is not refused here, unlike for a new account.
std::string LoginPanel::CheckLoginDetails() {
    const std::string error =
        EmailAddrIF && EmailAddrIF->text().empty() ? "Enter an Email Address" : "";
    SetLabel(ErrorText.get(), error);
    return error;
}

std::string LoginPanel::CheckNewAccountDetails() {
    const std::string email = EmailAddrIF ? EmailAddrIF->text() : "";
    const auto platform = engine::Device::platform();
    const bool lenient = DevMode() || platform == engine::RuntimePlatform::WindowsEditor ||
                         platform == engine::RuntimePlatform::OSXEditor;
    std::string error;
    if (lenient) {
        if (email.empty())
            error = "Enter an Email Address. ";
    } else if (email.empty() || email.find('@') == std::string::npos ||
               email.find('.') == std::string::npos) {
        error = "Enter a valid Email Address. ";
    }
    // Messages are added up, each ending in a space, so the player sees everything that is still
    // to be filled in at once.
    if (!PasswordIF || PasswordIF->text().empty())
        error += "Enter a Password. ";
    if (!DisplayNameIF || DisplayNameIF->text().empty())
        error += "Enter a Display Name. ";
    SetLabel(ErrorText.get(), error);
    return error;
}

UserLogin LoginPanel::RetCurrLogin() const {
    UserLogin login;
    // A control that is not set counts as empty text.
    login.UserName = EmailAddrIF ? EmailAddrIF->text() : "";
    login.Password = PasswordIF ? PasswordIF->text() : "";
    login.DisplayName = DisplayNameIF ? DisplayNameIF->text() : "";
    login.LoginType = LoginTypeEnum::Game;
    return login;
}

void LoginPanel::RequestSignIn(const UserLogin& login, LoginMenuType type) {
    // App gets its own copy, so the caller may pass a temporary. The panel then closes without
    // looking at the outcome.
    App::ReLogin(std::make_shared<UserLogin>(login), type, true, true);
    CloseLoginPanel();
}

void LoginPanel::LoginButton() {
    if (CurrentLoginType == LoginMenuType::Login || CurrentLoginType == LoginMenuType::LoginError) {
        if (CheckLoginDetails().empty())
            RequestSignIn(RetCurrLogin(), LoginMenuType::Login);
        return;
    }
    SetupLoginScreen(LoginMenuType::Login, false);
}

void LoginPanel::CreateAccountButton() {
    switch (CurrentLoginType) {
        case LoginMenuType::NewAccount:
        case LoginMenuType::NewAccountError:
            if (CheckNewAccountDetails().empty())
                RequestSignIn(RetCurrLogin(), LoginMenuType::NewAccount);
            break;
        case LoginMenuType::Login:
        case LoginMenuType::LoginError:
            SetupLoginScreen(LoginMenuType::NewAccount, false);
            break;
        default:
            break;
    }
}

void LoginPanel::LogOutButton() {
    // Logging out is a sign-in request with a default-built login; the fields are neither read nor
    // checked.
    RequestSignIn(UserLogin{}, LoginMenuType::Login);
}

void LoginPanel::CancelButton() {
    CloseLoginPanel();
}

void LoginPanel::ShowLoginError() {
    if (auto* dialogs = engine::FindFirst<DialogDisplay>())
        dialogs->ShowLoginErrorDialog(App::LastGSError, App::LastGSErrorJSON, true);
}

void LoginPanel::CloseLoginPanel() {
    if (auto* sd = SD.get())
        sd->CloseLoginMenu();
}

void LoginPanel::FillDropDownLV(engine::ui::ListView& DD, const std::vector<std::string>& ListArr,
                                bool IgnoreDevice) {
    DD.Clear();
    // The comparison is exact, so "Device" would stay. A dropped item leaves no gap, which shifts
    // later items: positions in the view may differ from those in ListArr.
    for (const std::string& item : ListArr)
        if (!IgnoreDevice || item != kDevice)
            DD.Add(item);
    DD.Resize();
}

int LoginPanel::FindLVValue(const std::string& str, const engine::ui::ListView& LV) {
    const auto& items = LV.items();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == str)
            return static_cast<int>(i);
    // The answer 0 stands for a match on the first item as well as for no match.
    return 0;
}

void LoginPanel::FillDropDown(engine::ui::Dropdown& DD, const std::vector<std::string>& ListArr,
                              bool IgnoreDevice) {
    DD.ClearOptions();
    std::vector<std::string> kept;
    for (const std::string& item : ListArr)
        if (!IgnoreDevice || item != kDevice)
            kept.push_back(item);
    DD.AddOptions(kept);
    DD.RefreshShownValue();
}

std::string LoginPanel::ReturnDDCode(const engine::ui::Dropdown& DD, int DDValue) {
    // Any index outside the options, such as -1, gives empty text.
    return DDValue >= 0 && DDValue < static_cast<int>(DD.options.size()) ? DD.options[DDValue].text
                                                                         : std::string();
}

int LoginPanel::FindDDValue(const std::string& str, const engine::ui::Dropdown& DD) {
    // rfind with position 0 matches only at the start of the text, so "EN" finds "EN - English"
    // but not "GOLDEN". An empty str matches the first option, and no match also gives 0.
    for (std::size_t i = 0; i < DD.options.size(); ++i)
        if (DD.options[i].text.rfind(str, 0) == 0)
            return static_cast<int>(i);
    return 0;
}
