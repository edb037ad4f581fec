#pragma once
// The main menu's screen: the panels over the menu (sign-in, settings, information) and the
// record of the screen the player is on with an analytics report per change, the back key,
// the background's colour band by the difficulty of the tiles in view, the connecting
// display's texts while the menu loads, the sign-in and developer buttons, and the screen
// set-up that runs when the menu starts. The dialog service reaches it through the core's
// SceneDisplay.
#include "core/app/app.h"
#include "core/boot/connecting_text.h"
#include "core/dialogs/dialog.h"
#include "core/services/scene_display.h"
#include "engine/core/clock.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/view.h"
#include "menu/difficulty_bands.h"
#include "menu/grid_lay_prop.h"
#include "menu/menu_controls_panel.h"

#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

struct MenuList;

class InfoPanel;
class GameHandleKeyPresses;

class MenuSceneDisplay : public SceneDisplay {
  public:
    SDScreenList CurentScreen = SDScreenList::Main;
    engine::Ref<connectingtext> CT;
    engine::Ref<engine::ui::Button> SecretSetupButton, ExitButton, LeaderboardButton;
    engine::Ref<engine::ui::RectTransform> LoginButton, GoogleLoginButton, AddVidButt;
    engine::Ref<engine::ui::Image> GradientFadePanel;
    // The menu's background, whose colour carries the band (the camera's clear colour).
    engine::Ref<engine::ui::Image> Cam;
    engine::Color BackGroundColor{0.05f, 0.05f, 0.1f, 1};
    DifficultyBands Bands = DifficultyBands::Default();
    engine::Ref<MenuControlsPanel> MCP;
    // The back-key reader on the same object.
    engine::Ref<GameHandleKeyPresses> GHKP;
    engine::Ref<engine::ui::Label> FrameRateText;
    // The header's decoration that the older menu runs when the settings ask for it.
    engine::Ref<engine::ui::RectTransform> HeaderParticleSys;
    engine::Ref<engine::ui::UIView> UserSetupPanelUIE, LoginPanelUIE, InformationPanel,
        InformationPanel_Portrait, StartUpExitUIE;
    // The landscape and the small-portrait information panels.
    engine::Ref<InfoPanel> IFP, IFP_Portrait;
    engine::Ref<engine::ui::Canvas> ConnectionCanvas, UserSetupCanvas;
    // Grid clipping: the rectangle mask is used; an image-shaped mask and its picture, where
    // a scene has them, are switched off.
    engine::Ref<engine::Component> GridMask;
    engine::Ref<engine::ui::RectMask> GridRectMask2D;
    engine::Ref<engine::ui::Image> MaskImage;

    // A sectioned, scrolled level list: each section's rectangle (LeftRT, a missing entry
    // may be null) and difficulty (LeftDiff), the sections' vertical positions as
    // CalcCellTopLeft last found them (LeftTopLeft), and the list's content (LevelConnectRect).
    // The scene that holds such a list fills them; the background then follows the section
    // in view (LevelScrollChanged).
    std::vector<engine::Ref<engine::ui::RectTransform>> LeftRT;
    std::vector<int> LeftDiff;
    std::vector<float> LeftTopLeft;
    engine::Ref<engine::ui::RectTransform> LevelConnectRect;
    static constexpr float kMissingSection = -999999;

    // Grid-layout presets, filled with the scene, and the index of one.
    GridLayProps GLGProp{};
    int GLGPropId = 0;

    // The grid has its first screenful.
    bool SceneStarted = false;
    engine::Clock::time_point StartLoad;
    int lastDownloadingCount = std::numeric_limits<int>::min();
    float ColorFadeTime = 0.3f;
    BaseColorRange CurrentSchemaColor;
    float ChangeScreenInterval = 0.4f;
    engine::Ref<Dialog> CurrentDialog;
    SDScreenList LastDialogScreen = SDScreenList::AsIs;

    void Start() override;
    void OnDestroy() override;

    // The core's screen interface.
    void OpenedDialogPanel(Dialog* DLG) override;
    void ChangeScreen(SDScreenList SDS, float WaitSecs) override;

    // Screen set-up when the menu starts; BackFromGame takes the short way.
    void SetupSceneButtons(std::function<void()> CompletionEvent, bool BackFromGame);
    void SetDevMode();
    void SetupHeaderParticleSys();
    void SetLoginSecretButtons();
    void SetUpLoginButton();
    void SetupSecretButton();
    void SetConnectingText(const std::string& NewStr);
    void SetConnectDownloadText(int DownloadingCount);
    void HideLoadingCanvases();
    void GridScrollChanged(int Diff);
    // The grid clips to its rectangle only.
    void SetGridMasks();
    void CalcCellTopLeft();
    void LevelScrollChanged();
    const BaseColorRange& GetDifficultyBCR(int Diff) const { return Bands.GetDifficultyBCR(Diff); }
    void SetColorSchema(const BaseColorRange& n, bool Fast);
    void SetbackGroundColor(engine::Color colour, float duration);
    void SwitchToOtherZarvoTitle(const std::string& Title);
    void SwitchToZarvoTitle();
    std::string TitleScore(const MenuList& ML);

    void SaveScreenChange(SDScreenList VisitScreen);
    void OpenDialog();
    void CloseDialog();
    void OpenUserSetup();
    void OpenInformationPanel();
    void CloseUserSetup();
    void CloseInformationPanel();
    void CloseLoginMenu() override;
    void BackKeyCloseDialogPanel();
    void CloseScreen(SDScreenList SDS);
    void OpenScreen(SDScreenList SDS);
    void ChangeInfoToSetupScreen() { ChangeScreen(SDScreenList::Setup, 0); }
    void HandleBackButton() { CloseScreen(CurentScreen); }
    // The menu does nothing when the application pauses.
    void HandlePauseButton() {}
    void CloseOpenDialog() { CloseScreen(CurentScreen); }
    void ExitAppl() { App::ExitApplication(0.5f, false); }
    void HideMainMenu(bool Instant);
    void OpenMainMenu(bool Instant);

    // Sign-in.
    void StartLoginMenu(LoginMenuType LoginType, bool bForceLogin);
    void LoadLoginButton();
    void LoginButtonPressed();
    // A new sign-in with a Google account (the sign-in scene asks which one).
    void GoogleSignIn();
    // The leaderboard dialog with the player's standing.
    void ShowLeaderboard();

    // The video-grid game's add-video buttons.
    void OpenMoszelAddGallery();
    void OpenMoszelAddYouTube();
    void OpenMoszelAddFileBrowser();
    void OpenMoszelWebCam();
    void SetupAddMoszelUserVideo();

    // Colours.
    void SetbackGroundBCR(const BaseColorRange& n, float duration) {
        SetbackGroundColor(n.Light, duration);
    }
    void SetColor(engine::ui::Image* image, engine::Color colour);
    void SetTitleColors(engine::Color colour) { SetColor(GradientFadePanel.get(), colour); }

    // Stored switches.
    static void SetShowSecretButtonOverride(bool Show);
    static void SetShowLoginDropDownOverride(bool Show);
    static bool ShowSecretButton();
    static bool ShowLoginDropDown();

    static std::string_view ScreenName(SDScreenList s);

  private:
    engine::Routine SetupRoutine(std::function<void()> CompletionEvent, bool BackFromGame);
    engine::Routine ChangeScreenRoutine(SDScreenList from, SDScreenList SDS, float WaitSecs);
    static void ShowObject(engine::Component* c, bool show);
};
