/*
 * Runs the main menu scene: its opening sequence, the title and score texts, the colour bands and
 * the moves between panels. Start puts the panels into their hidden state, and SetupSceneButtons
 * then starts a timed routine that ends by calling the caller's completion event. Opening or
 * closing a panel goes through OpenDialog or CloseDialog, which swap the title letters and the
 * menu controls, while CurentScreen records what is in view. Code that changes CurentScreen must
 * keep the order of these steps, because the next change uses it to decide what to close. The
 * title, iris and connecting text are optional and are checked at each use.
 */
#include "menu/menu_scene_display.h"

#include "core/app/event_manager.h"
#include "core/app/kw_games.h"
#include "core/app/main_menu.h"
#include "core/menu_system/menu_system.h"
#include "core/player/level_states.h"
#include "core/player/user_data.h"
#include "core/screen/kw_screen_orientation.h"
#include "core/services/menu_services.h"
#include "core/sound/music_player.h"
#include "core/transitions/iris_transition.h"
#include "core/zrf/zrf_screen.h"
#include "data/cloud_client/google_cloud_authentication.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/tween_targets.h"
#include "engine/ui/tweens.h"
#include "menu/info_panel.h"
#include "menu/user_setup_panel.h"
#include "menu/zarvo_title.h"
#include "play/game_handle_key_presses.h"

#include <fmt/format.h>

namespace {

// These two names are keys in the stored preferences; changing one would lose the choice already
// saved under it.
constexpr const char* kShowSecretButtonKey = "ShowSecretButton";
constexpr const char* kShowLoginDropDownKey = "ShowLoginDropDown";
// The times here are in seconds.
constexpr double kFirstBandFade = 1.5;
constexpr double kMusicPause = 0.1;
constexpr double kExitShowPause = 0.1;
constexpr double kConnectTextPause = 0.7;
constexpr float kIrisCirclesDelay = 0.1f;

ZarvoTitle* Title() {
    return ZarvoTitle::instance.get();
}

}  // namespace

// The names go into the screen visit reports, so renaming one changes what is reported. A value
// outside the list gives "Unknown".
std::string_view MenuSceneDisplay::ScreenName(SDScreenList s) {
    switch (s) {
        case SDScreenList::Main:
            return "Main";
        case SDScreenList::Information:
            return "Information";
        case SDScreenList::Setup:
            return "Setup";
        case SDScreenList::SecretSetup:
            return "SecretSetup";
        case SDScreenList::Login:
            return "Login";
        case SDScreenList::AsIs:
            return "AsIs";
        case SDScreenList::InfoPanel:
            return "InfoPanel";
    }
    return "Unknown";
}

// Accepts null, so callers can pass a reference that was never set without checking it.
void MenuSceneDisplay::ShowObject(engine::Component* c, bool show) {
    if (c)
        c->object()->SetActive(show);
}

void MenuSceneDisplay::Start() {
    ShowObject(ConnectionCanvas.get(), true);
    ShowObject(UserSetupCanvas.get(), true);
    CT = connectingtext::instance.get();
    for (auto* view : {LoginPanelUIE.get(), UserSetupPanelUIE.get(), InformationPanel.get(),
                       InformationPanel_Portrait.get()})
        if (view) {
            // Showing and then hiding at once brings each view to the same hidden state, whatever
            // state the scene left it in.
            view->InstantShow();
            view->InstantHide();
        }
    // On a return from a game the start-up view stays hidden; on a first start it is in view from
    // the first frame.
    if (auto* exit = StartUpExitUIE.get())
        MainMenu::GoneToPlayGame ? exit->InstantHide() : exit->InstantShow();
    SetDevMode();
    // Removing the listener before adding it keeps a single registration if Start runs again.
    EventManager::StopListening(EventManager::ORIENTCHANGE, this,
                                &MenuSceneDisplay::CloseOpenDialog);
    EventManager::StartListening(EventManager::ORIENTCHANGE, this,
                                 &MenuSceneDisplay::CloseOpenDialog);
    GHKP = object()->GetComponent<GameHandleKeyPresses>();
    if (auto* keys = GHKP.get()) {
        engine::Ref<MenuSceneDisplay> self(this);
        // The key handler stores this callback, so it holds a checked reference and not a bare
        // this.
        keys->BackAction = [self](bool) {
            if (auto* sd = self.get())
                sd->HandleBackButton();
        };
        keys->PauseAction = [self](bool) {
            if (auto* sd = self.get())
                sd->HandlePauseButton();
        };
    }
}

// The event manager holds a pointer to this object, so without this step a later orientation
// change would call into a destroyed one.
void MenuSceneDisplay::OnDestroy() {
    EventManager::StopListening(EventManager::ORIENTCHANGE, this,
                                &MenuSceneDisplay::CloseOpenDialog);
}

void MenuSceneDisplay::SetupHeaderParticleSys() {
    ShowObject(HeaderParticleSys.get(), App::CSI->MMHeaderPartSys);
}

void MenuSceneDisplay::SetDevMode() {
    ShowObject(FrameRateText.get(), App::CSI->DevMode);
}

// Screen set-up ---------------------------------------------------------------------------

void MenuSceneDisplay::SetupSceneButtons(std::function<void()> CompletionEvent, bool BackFromGame) {
    // The event is moved into the routine's own parameter, which keeps it alive across the waits.
    StartRoutine(SetupRoutine(std::move(CompletionEvent), BackFromGame));
}

engine::Routine MenuSceneDisplay::SetupRoutine(std::function<void()> CompletionEvent,
                                               bool BackFromGame) {
    ShowObject(LeaderboardButton.get(), App::CSI->ShowLeaderBoard);
    // The load runs as a separate routine; this one carries on without waiting for it.
    if (KWSetup::CurrentKWGame != KWGames::Zarvo)
        StartRoutine(App::ienumLoadZarvoMainMenu("Moszel Extras", false, true));
    ShowObject(ExitButton.get(), true);
    SetGridMasks();
    SetColorSchema(Bands.Green, true);
    if (!BackFromGame) {
        engine::ui::tween::Init();
        // Replaces the green that was set just above, so that a first start can fade from this
        // colour to the green band later in the routine.
        SetbackGroundColor(BackGroundColor, 0);
        if (auto* iris = IrisTransition::instance.get())
            iris->CloseIrisTransition(true, kIrisCirclesDelay, [] {});
    }
    // SetColorSchema does not record the band. GridScrollChanged compares with this value, so it
    // has to be set here to match what is on screen.
    CurrentSchemaColor = Bands.Green;
    co_await engine::NextFrame();

    StartLoad = engine::Clock::Now();
    if (auto* title = Title())
        title->ShowTitle();
    // Coming back from a game skips the music, start-up view, connecting text and pauses, and
    // completes at once.
    if (BackFromGame) {
        if (auto* mcp = MCP.get())
            mcp->ShowControlsPanel(0);
        SetbackGroundColor(Bands.Green.Light, 0);
        if (CompletionEvent)
            CompletionEvent();
        co_return;
    }
    co_await engine::NextFrame();

    // The fade runs beside the routine. The pauses after it add up to 0.1 + 0.1 + 0.7 = 0.9 s, so
    // the controls and the completion event arrive before the 1.5 s fade has ended.
    SetbackGroundColor(Bands.Green.Light, static_cast<float>(kFirstBandFade));
    co_await engine::NextFrame();
    MusicPlayer::PlayMenuMusic();
    co_await engine::Seconds(kMusicPause);
    if (auto* exit = StartUpExitUIE.get()) {
        exit->object()->SetActive(true);
        exit->Show();
    }
    co_await engine::Seconds(kExitShowPause);
    if (auto* ct = connectingtext::instance.get())
        ct->ShowConnectText();
    co_await engine::Seconds(kConnectTextPause);
    if (auto* mcp = MCP.get())
        mcp->ShowControlsPanel(0);
    if (CompletionEvent)
        CompletionEvent();
}

// Ends the opening look: the start-up view and connecting text go, the title shrinks and the iris
// closed by SetupRoutine opens.
void MenuSceneDisplay::HideLoadingCanvases() {
    if (auto* exit = StartUpExitUIE.get())
        exit->Hide();
    if (auto* ct = connectingtext::instance.get())
        ct->HideAll(0);
    if (auto* title = Title())
        title->SetToSmall();
    if (auto* iris = IrisTransition::instance.get())
        iris->OpenRingsTransition();
}

// Texts -------------------------------------------------------------------------------------

void MenuSceneDisplay::SetConnectingText(const std::string& NewStr) {
    if (auto* ct = connectingtext::instance.get())
        ct->SetConnectingText(NewStr);
}

void MenuSceneDisplay::SetConnectDownloadText(int DownloadingCount) {
    // An unchanged count returns early, so frequent calls do not rebuild the text.
    if (DownloadingCount == lastDownloadingCount)
        return;
    SetConnectingText(DownloadingCount <= 0
                          ? std::string("Downloads Finished.")
                          : fmt::format("Downloads: {} icons.", DownloadingCount));
    lastDownloadingCount = DownloadingCount;
}

// Returns the text and also sets the leaderboard button, so calling it changes the screen. A
// submenu scoring 12 out of 30 gives "(12/30)"; the start menu gives the player's overall points.
std::string MenuSceneDisplay::TitleScore(const MenuList& ML) {
    const LevelStates* LS = App::UserLevelScores.get();
    const bool showBoard = App::CSI->ShowLeaderBoard;
    // An empty code counts as the start menu. When App::MS is not set, a list with any code counts
    // as a submenu.
    if (!ML.code.empty() && (!App::MS || ML.code != App::MS->StartMenuCode)) {
        const std::string score = std::to_string(ML.Score(LS));
        ShowObject(LeaderboardButton.get(), score != "0" && showBoard);
        return "(" + score + "/" + std::to_string(ML.MaxScore()) + ")";
    }
    // Missing scores or user data count as 0, so the title can be built before they are loaded.
    const int points = LS ? LS->CalcPoints() : 0;
    const int current = App::CurrUserData ? App::CurrUserData->CurrentScore : 0;
    std::string text = "    Score ";
    if (App::US && App::US->AllowSetupAccess) {
        const int found = App::CurrUserData ? App::CurrUserData->TotalTrackersFound : 0;
        // With set-up access the title shows four figures: trackers found, calculated score,
        // stored score and points, such as "5-40-38-42".
        text += fmt::format("{}-{}-{}-{}", found, LS ? LS->CalcScore() : 0, current, points);
    } else {
        text += std::to_string(points);
    }
    // The button depends on the stored score, not on the points in the text, so it can be hidden
    // while the title shows a number above 0.
    ShowObject(LeaderboardButton.get(), current > 0 && showBoard);
    return text;
}

void MenuSceneDisplay::SwitchToOtherZarvoTitle(const std::string& Title_) {
    if (auto* title = Title())
        title->SwitchToOther(Title_);
}

void MenuSceneDisplay::SwitchToZarvoTitle() {
    if (auto* title = Title())
        title->SwitchToZarvo();
}

// Buttons ------------------------------------------------------------------------------------

void MenuSceneDisplay::SetLoginSecretButtons() {
    SetUpLoginButton();
    SetupSecretButton();
}

void MenuSceneDisplay::SetUpLoginButton() {
    const auto& gad = GoogleCloudAuthentication::LastLoginGAD;
    const bool dropDown = ShowLoginDropDown();
    // The drop-down takes precedence, so the two buttons are never both switched on here. The
    // Google button also needs a known login that has no Google account yet.
    ShowObject(GoogleLoginButton.get(), gad && !gad->HasGoogle && !dropDown);
    ShowObject(LoginButton.get(), dropDown);
}

void MenuSceneDisplay::SetupSecretButton() {
    ShowObject(SecretSetupButton.get(),
               ShowSecretButton() || (App::US && App::US->AllowSetupAccess));
}

// This just stores the choice; the button changes the next time SetupSecretButton runs.
void MenuSceneDisplay::SetShowSecretButtonOverride(bool Show) {
    engine::Prefs::SetInt(kShowSecretButtonKey, Show ? 1 : 0);
}

void MenuSceneDisplay::SetShowLoginDropDownOverride(bool Show) {
    engine::Prefs::SetInt(kShowLoginDropDownKey, Show ? 1 : 0);
}

bool MenuSceneDisplay::ShowSecretButton() {
    return engine::Prefs::GetInt(kShowSecretButtonKey, 0) == 1;
}

bool MenuSceneDisplay::ShowLoginDropDown() {
    // Developer mode shows the drop-down even when the stored choice is off.
    return engine::Prefs::GetInt(kShowLoginDropDownKey, 0) == 1 || App::CSI->DevMode;
}

// Colour bands -------------------------------------------------------------------------------

void MenuSceneDisplay::SetbackGroundColor(engine::Color colour, float duration) {
    auto* cam = Cam.get();
    if (!cam)
        return;
    // A duration of 0 or less sets the colour directly, with no tween.
    if (duration <= 0)
        cam->color = colour;
    else
        engine::ui::tween::Tint(cam, colour, duration);
}

// Fast applies to the background alone; the header is tinted over ColorFadeTime either way.
void MenuSceneDisplay::SetColorSchema(const BaseColorRange& n, bool Fast) {
    SetbackGroundColor(n.Light, Fast ? 0 : ColorFadeTime);
    if (auto* header = GradientFadePanel.get())
        engine::ui::tween::Tint(header, n.Light, ColorFadeTime);
}

void MenuSceneDisplay::GridScrollChanged(int Diff) {
    // Scroll events before the scene has started are ignored, so they cannot disturb the opening
    // colours.
    if (!SceneStarted)
        return;
    const BaseColorRange& band = GetDifficultyBCR(Diff);
    // Scrolling within one band calls this again and again; without the comparison each call would
    // start the fade anew.
    if (band.Light == CurrentSchemaColor.Light && band.Norm == CurrentSchemaColor.Norm)
        return;
    CurrentSchemaColor = band;
    SetColorSchema(band, false);
}

// Screens ------------------------------------------------------------------------------------

void MenuSceneDisplay::SaveScreenChange(SDScreenList VisitScreen) {
    // The report names the new screen and the one being left, so it has to come before
    // CurentScreen is overwritten. An unset hook is skipped, but the change is still recorded.
    if (MenuServices::ReportScreenVisit)
        MenuServices::ReportScreenVisit(std::string(ScreenName(VisitScreen)),
                                        std::string(ScreenName(CurentScreen)));
    CurentScreen = VisitScreen;
}

void MenuSceneDisplay::OpenedDialogPanel(Dialog* DLG) {
    CurrentDialog = DLG;
    // Kept before SaveScreenChange replaces it, so that BackKeyCloseDialogPanel can return to the
    // screen under the dialog.
    LastDialogScreen = CurentScreen;
    SaveScreenChange(SDScreenList::InfoPanel);
}

void MenuSceneDisplay::HideMainMenu(bool Instant) {
    if (auto* mcp = MCP.get())
        mcp->HideControlsPanel(0, Instant);
}

void MenuSceneDisplay::OpenMainMenu(bool) {
    if (auto* mcp = MCP.get())
        mcp->ShowControlsPanel(0);
}

void MenuSceneDisplay::OpenDialog() {
    if (auto* title = Title())
        title->HideLetters(true, false);
    HideMainMenu(false);
}

// Undoes OpenDialog and always records Main. Callers hide their own panel afterwards.
void MenuSceneDisplay::CloseDialog() {
    if (auto* title = Title())
        title->ShowLetters(true, false);
    OpenMainMenu(false);
    MusicPlayer::PlayGameMusic("PanelClose");
    SaveScreenChange(SDScreenList::Main);
    CurentScreen = SDScreenList::Main;
}

void MenuSceneDisplay::OpenUserSetup() {
    OpenDialog();
    MusicPlayer::PlayGameMusic("PanelOpen");
    if (auto* panel = UserSetupPanelUIE.get()) {
        // The object is activated before Show, as it may have been inactive until now.
        panel->object()->SetActive(true);
        panel->Show();
    }
    // The controls are loaded on each opening, after the panel has been activated.
    if (auto* setup = engine::FindFirst<UserSetupPanel>())
        setup->LoadControls();
    SaveScreenChange(SDScreenList::Setup);
}

void MenuSceneDisplay::OpenInformationPanel() {
    OpenDialog();
    const bool portrait =
        KWScreenOrientationManager::CurrentScreenOrientation == KWScreenOrientation::Portrait;
    // The portrait version is for small screens held upright. With a limit of 7 inches, a 6.5 inch
    // screen uses it in portrait but not in landscape, and one of exactly 7 inches does not use
    // it.
    const bool small =
        portrait && ZRF::X::ScreenDiameterInches() < App::CSI->InforDialogPortraitMaxSizeInches;
    // The same flag picks the contents here and the view below; the two choices must agree, or the
    // panel shown would not be the one filled in.
    if (auto* ifp = (small ? IFP_Portrait : IFP).get())
        ifp->Init();
    MusicPlayer::PlayGameMusic("PanelOpen");
    if (auto* panel = (small ? InformationPanel_Portrait : InformationPanel).get()) {
        panel->object()->SetActive(true);
        panel->Show();
    }
    SaveScreenChange(SDScreenList::Information);
}

void MenuSceneDisplay::CloseUserSetup() {
    CloseDialog();
    if (auto* panel = UserSetupPanelUIE.get())
        panel->Hide();
}

void MenuSceneDisplay::CloseInformationPanel() {
    CloseDialog();
    // Which version was opened is not stored, and the orientation may have changed since, so both
    // are hidden.
    for (auto* panel : {InformationPanel.get(), InformationPanel_Portrait.get()})
        if (panel)
            panel->Hide();
}

void MenuSceneDisplay::CloseLoginMenu() {
    CloseDialog();
    if (auto* panel = LoginPanelUIE.get())
        panel->Hide();
}

// Returns to the screen under the dialog by setting CurentScreen directly, so no visit is
// reported. LastDialogScreen goes back to AsIs, which means no screen is remembered.
void MenuSceneDisplay::BackKeyCloseDialogPanel() {
    if (auto* dialog = CurrentDialog.get())
        dialog->HideAnim();
    CurrentDialog.reset();
    CurentScreen = LastDialogScreen;
    LastDialogScreen = SDScreenList::AsIs;
}

void MenuSceneDisplay::CloseScreen(SDScreenList SDS) {
    switch (SDS) {
        case SDScreenList::Information:
            CloseInformationPanel();
            break;
        case SDScreenList::Setup:
            CloseUserSetup();
            break;
        case SDScreenList::Login:
            CloseLoginMenu();
            break;
        case SDScreenList::InfoPanel:
            BackKeyCloseDialogPanel();
            break;
        // Main, SecretSetup and AsIs have no panel to close here.
        default:
            break;
    }
}

// Information and Setup are the two screens that can be opened this way; other values open
// nothing.
void MenuSceneDisplay::OpenScreen(SDScreenList SDS) {
    if (SDS == SDScreenList::Information)
        OpenInformationPanel();
    else if (SDS == SDScreenList::Setup)
        OpenUserSetup();
}

void MenuSceneDisplay::ChangeScreen(SDScreenList SDS, float WaitSecs) {
    // The old screen is read before SaveScreenChange overwrites it, because the routine needs it
    // later to know what to close.
    const SDScreenList from = CurentScreen;
    SaveScreenChange(SDS);
    // Going from Information to Setup, CurentScreen becomes Setup at once, Main when the old panel
    // closes, and Setup again when the new one opens.
    StartRoutine(ChangeScreenRoutine(from, SDS, WaitSecs));
}

engine::Routine MenuSceneDisplay::ChangeScreenRoutine(SDScreenList from, SDScreenList SDS,
                                                      float WaitSecs) {
    if (WaitSecs > 0)
        co_await engine::Seconds(WaitSecs);
    // AsIs leaves the panels as they are, so the routine stops before closing anything.
    if (SDS == SDScreenList::AsIs)
        co_return;
    // From Main there is no panel to close, so the next one opens without the interval. Otherwise
    // the pause gives the old panel time to move out first.
    if (from != SDScreenList::Main) {
        CloseScreen(from);
        co_await engine::Seconds(ChangeScreenInterval);
    }
    OpenScreen(SDS);
}
