// The menu screen's sign-in, add-video and colour operations bound to its buttons.
#include "core/app/kw_games.h"
#include "core/db/db_access.h"
#include "core/dialogs/dialog_display.h"
#include "core/player/level_states.h"
#include "core/player/user_data.h"
#include "core/player/user_login.h"
#include "core/screen/kw_screen_orientation.h"
#include "core/services/menu_services.h"
#include "core/sound/music_player.h"
#include "data/content/current_game.h"
#include "engine/core/scene.h"
#include "engine/ui/tween_targets.h"
#include "menu/menu_scene_display.h"

namespace {

// Passes true as the second argument for library videos; OpenMoszelWebCam passes false, so it
// calls App directly.
void AddVideo(CurrentGame::CGLoadType type) {
    App::LoadMoszelAddNew(static_cast<int>(type), true);
}

}  // namespace

// The panel's contents are set up before it is shown. The set-up hook and the panel are both
// optional: with either missing, the rest still runs and the Login screen is still recorded at the
// end.
void MenuSceneDisplay::StartLoginMenu(LoginMenuType LoginType, bool bForceLogin) {
    OpenDialog();
    if (MenuServices::SetupLoginScreen)
        MenuServices::SetupLoginScreen(LoginType, bForceLogin);
    if (auto* panel = LoginPanelUIE.get()) {
        panel->object()->SetActive(true);
        panel->Show();
    }
    MusicPlayer::PlayGameMusic("PanelOpen");
    SaveScreenChange(SDScreenList::Login);
}

void MenuSceneDisplay::LoadLoginButton() {
    IdbAccess* db = App::dbAccess();
    // A null database takes the same branch as a disconnected device and opens the plain login.
    StartLoginMenu(db && db->DeviceConnected() ? LoginMenuType::NewAccount : LoginMenuType::Login,
                   false);
}

void MenuSceneDisplay::LoginButtonPressed() {
    // With the drop-down switch on, the press ends here even if no drop-down handler is set; it
    // does not fall through to the Google sign-in.
    if (ShowLoginDropDown()) {
        if (MenuServices::OpenLoginDropDown)
            MenuServices::OpenLoginDropDown();
        return;
    }
    GoogleSignIn();
}

void MenuSceneDisplay::GoogleSignIn() {
    auto login = std::make_shared<UserLogin>();
    login->LoginType = LoginTypeEnum::Google;
    App::ReLogin(login, LoginMenuType::DefaultLogin, false, true);
}

void MenuSceneDisplay::ShowLeaderboard() {
    auto* dialogs = engine::FindFirst<DialogDisplay>();
    if (!dialogs)
        return;
    // The board the game keeps is the player's own standing.
    LeaderBoardEntry me;
    // The board is given exactly one entry, so its rank is fixed at 1.
    me.Rank = 1;
    // The display name wins over the user name, and "You" stands in when both are empty or nobody
    // is signed in. The score, hints and points below likewise keep the entry's defaults when
    // their source is null.
    if (const auto& login = App::CurrentUserLogin)
        me.UserName = login->DisplayName.empty() ? login->UserName : login->DisplayName;
    if (me.UserName.empty())
        me.UserName = "You";
    if (const auto& data = App::CurrUserData) {
        me.Score = data->CurrentScore;
        me.Hints = data->TotalHintsUsed;
    }
    if (const auto& scores = App::UserLevelScores)
        me.Points = scores->CalcPoints();
    dialogs->DisplayLeaderBoardDialog(LeaderBoardData{{me}});
}

void MenuSceneDisplay::OpenMoszelAddGallery() {
    AddVideo(CurrentGame::CGLoadType::AddMZVidGal);
}

void MenuSceneDisplay::OpenMoszelAddYouTube() {
    AddVideo(CurrentGame::CGLoadType::AddMZVidYT);
}

void MenuSceneDisplay::OpenMoszelAddFileBrowser() {
    AddVideo(CurrentGame::CGLoadType::AddMZVidFB);
}

void MenuSceneDisplay::OpenMoszelWebCam() {
    // The orientation is settled before the load request; the argument is true only when the
    // screen is in landscape now.
    KWScreenOrientationManager::ForceScreenRotationOnly(
        KWScreenOrientationManager::CurrentScreenOrientation == KWScreenOrientation::Landscape);
    App::LoadMoszelAddNew(static_cast<int>(CurrentGame::CGLoadType::MZCam), false);
}

void MenuSceneDisplay::SetupAddMoszelUserVideo() {
    // Both conditions must hold: the setting is on and the current game is not Zarvo. Otherwise
    // the button is hidden.
    ShowObject(AddVidButt.get(),
               App::CSI->MZMainMenuAddVidButt && KWSetup::CurrentKWGame != KWGames::Zarvo);
}

// A null image falls back to GradientFadePanel, and with neither present nothing is tinted.
void MenuSceneDisplay::SetColor(engine::ui::Image* image, engine::Color colour) {
    if (!image)
        image = GradientFadePanel.get();
    if (image)
        engine::ui::tween::Tint(image, colour, ColorFadeTime);
}
