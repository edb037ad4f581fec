/*
 * Opens and closes the provider choice and starts the sign-in behind its buttons. Google goes
 * through App::ReLogin, Play Games through GoogleCloudAuthentication, and the social sign-in
 * through a routine that watches the cloud client's task. The social outcome and the Twitter
 * button end in TempSolution, which reports to the player and closes the drop-down.
 */
#include "account/login_drop_down.h"

#include "core/app/app.h"
#include "core/dialogs/dialog_display.h"
#include "data/cloud_client/cloud_platform.h"
#include "data/cloud_client/google_cloud_authentication.h"
#include "engine/prefs/prefs.h"

namespace {

constexpr const char* kShowLoginDropDownKey = "ShowLoginDropDown";

}  // namespace

bool LoginDropDown::ShowLoginDropDown() {
    // A setting that was never stored counts as 0, so the choice stays off until a 1 is written.
    return engine::Prefs::GetInt(kShowLoginDropDownKey, 0) == 1;
}

void LoginDropDown::SetShowLoginDropDownOverride(bool Show) {
    engine::Prefs::SetInt(kShowLoginDropDownKey, Show ? 1 : 0);
}

void LoginDropDown::OpenDropDown() {
    if (auto* view = DropDown.get()) {
        view->object()->SetActive(true);
        view->Show();
    }
}

void LoginDropDown::CloseDropDown() {
    if (auto* view = DropDown.get())
        view->Hide();
}

void LoginDropDown::GoogleLogin() {
    auto login = std::make_shared<UserLogin>();
    login->LoginType = LoginTypeEnum::Google;
    App::ReLogin(login, LoginMenuType::DefaultLogin, false, false);
}

void LoginDropDown::GooglePlayGamesSignIn() {
    // Without an authentication instance the button does nothing and the drop-down stays as it is.
    if (auto* auth = GoogleCloudAuthentication::instance.get())
        auth->GooglePlayGamesSignIn();
}

void LoginDropDown::FacebookLogin() {
    GooglePlayGamesSignIn();
}

void LoginDropDown::TwitterLogin() {
    TempSolution("Twitter Login", "Hopefully In Release.");
}

void LoginDropDown::SociallocalUserAuthenticate() {
    StartRoutine(AwaitSocial());
}

engine::Routine LoginDropDown::AwaitSocial() {
    auto client = CloudPlatform::Client();
    if (!client) {
        TempSolution("Google Login failed!!!", "Authentication failed");
        co_return;
    }
    auto task = client->social().Authenticate();
    // Control goes back to the engine each frame until the task is done, so the game keeps
    // running; the reply is read only after Ok has confirmed it.
    while (!task->IsDone())
        co_await engine::NextFrame();
    if (!task->Ok()) {
        TempSolution("Google Login failed!!!", "Authentication failed");
        co_return;
    }
    const auto& reply = task->Reply();
    // value() supplies a default for a key the reply lacks, so a missing name shows as empty text
    // and a missing "underage" as False.
    TempSolution("Google Login SUCCESS!!!",
                 "Username: " + reply.value("userName", "") +
                     "\nUser ID: " + reply.value("id", "") +
                     "\nIsUnderage: " + (reply.value("underage", false) ? "True" : "False"));
}

void LoginDropDown::TempSolution(const std::string& Title, const std::string& Message) {
    if (auto* dialogs = engine::FindFirst<DialogDisplay>())
        dialogs->ShowInformationDialog(Title, Message, SDScreenList::AsIs);
    // Runs whether or not a dialog service was found, so the drop-down closes even when no message
    // could be shown.
    CloseDropDown();
}
