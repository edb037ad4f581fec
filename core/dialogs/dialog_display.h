#pragma once
// The scene's dialog service: every screen reports errors and shows messages through it.
// Each request clones the right template, fills it and shows it; there is no queue, so a
// second request while a dialog is open shows a second dialog on top. What the player
// answers comes back through the buttons' functions (see Dialog for what their results
// mean). Callers find the service with engine::FindFirst<DialogDisplay>().
//
// The templates come from the scene (CreateDialogDisplay builds the standard set). The
// video-grid options, the leaderboard rows and the test runner are other subsystems'
// components, reached through core/services/moszel_services.h,
// core/services/leader_board_services.h and core/services/test_system.h.
#include "core/dialogs/dialog.h"
#include "core/menu_system/sd_screen_list.h"
#include "core/services/delegates.h"
#include "core/services/leader_board_services.h"
#include "core/services/moszel_services.h"
#include "core/services/test_system.h"
#include "core/settings/current_settings.h"
#include "engine/core/behaviour.h"
#include "engine/core/class_state.h"
#include "engine/json/to_json.h"
#include "engine/ui/canvas.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

class DevMsgDialogInputHelper;

// Where the button of an error dialog leads: the main menu, or out of the program with a
// non-zero status where no menu has loaded yet.
enum class ErrorWayOn { MainMenu, Quit };

class DialogDisplay : public engine::Behaviour {
  public:
    // Texts longer than this many characters are shortened in the text viewer's message
    // (its display field keeps the whole text).
    static constexpr std::size_t kMaxInfoMessageChars = 20000;

    engine::Ref<Dialog> dialogPrefab;  // messages, errors, sign-in errors
    engine::Ref<Dialog> Infodialog;    // the text viewer
    engine::Ref<Dialog> InfoDevdialog;
    engine::Ref<Dialog> DevMsgdialog;
    engine::Ref<Dialog> Hintdialog;  // reserved
    engine::Ref<Dialog> LeaderBoarddialog;
    engine::Ref<Dialog> Moszeldialog;
    // Modal dialogs and text viewers go under the topmost canvas above this one.
    engine::Ref<engine::ui::Canvas> DialogCanvas;
    // Error dialogs and the start-up's notices go here: above the overlays of scene changes
    // (the iris, the logo circles, the connecting text), which may cover the screen while
    // the failure happens.
    engine::Ref<engine::ui::Canvas> ErrorCanvas;
    // The scene's error canvas (null without a dialog service), for dialogs of other
    // templates that report errors.
    static engine::ui::Canvas* ErrorCanvasOfScene();
    engine::Ref<TestSystem> TS;
    // The one clone of Moszeldialog, reused, and its options panel.
    engine::Ref<Dialog> MoszeldialogClone;
    engine::Ref<VDOptionsdialog> MZ;

    // Finds the scene's test runner.
    void Awake() override;
    // Tells the player once when the stored settings were found damaged (the engine can only
    // report it; see engine::Prefs::TakeDamageReport), and what TellOnce was handed.
    void Update() override;
    // A message for the player from before any scene could show one (a repair of the
    // program's own files at start-up): the next scene's dialog service shows it, once.
    static void TellOnce(const std::string& title, const std::string& text);

    // Messages. SDS is the menu screen to show once the dialog is closed (AsIs: stay).
    virtual void ShowInformationDialog(const std::string& title, const std::string& msg,
                                       SDScreenList SDS);
    void ShowInformationDialog(const std::string& Title, const std::string& message,
                               Dialog* dialogClone, SDScreenList SDS, bool bIsError);
    // The sign-in error with the recoveries that apply (retry, device login, details).
    void ShowLoginErrorDialog(const std::string& message, const std::string& DetailedInfor,
                              bool JustCloseOption);
    void ShowLoginErrorDialog(const std::string& message, bool bOfferDeviceLogin,
                              bool JustCloseOption, bool bShowDetailedInfor,
                              const std::string& DetailedInfor);
    void ShowLoginErrorDetailDialog(const std::string& DetailedInfor);
    // Errors that end the application; the second offers a retry through the handler.
    void ErrorCloseZarvoDialog(const std::string& ErrMsg, bool OpenAppStore);
    void ErrorGSConnectionDialog(const std::string& ErrMsg,
                                 VidStartEventHandler RetryCompletionEvent = {});
    // A failure the scene cannot get past: `text` says what failed (the dialog's own text
    // where the game has one), `cause` the cause with the file or address, on a line of its
    // own. The one button leads on as `way` says.
    void ShowErrorDialog(const std::string& title, const std::string& text,
                         const std::string& cause, ErrorWayOn way);
    // The main menu once a menu system has loaded, else quitting.
    static ErrorWayOn ErrorWayOnNow();
    // The text with the cause on its own line.
    static std::string WithCause(const std::string& text, const std::string& cause);

    // The text viewer: the whole text (formatted) in its display field, at most
    // kMaxInfoMessageChars of it as the message.
    void ShowInfoDialog(const std::string& title, const std::string& msg);
    void ShowInfoDialog(const std::string& title, const std::string& msg, Dialog* CloneDialog);
    // A record as indented JSON (settings without their access codes).
    template <typename T>
    requires(!std::is_convertible_v<const T&, std::string>) void ShowInfoDialog(
        const std::string& title, const T& obj) {
        ShowInfoDialog(title, engine::json::ToJson(obj, true));
    }
    void ShowInfoDialog(const std::string& title, const CurrentSettings& settings);
    void ShowScoresDialog();
    void ShowSettingsDialog();
    void ShowUserRecordDialog();
    void ShowTestDataDialog(const std::string& json);

    // Developer dialogs.
    void ShowDevInfoOptionsDialog();
    void SendDevMsg();
    void DisplayLeaderBoardDialog(const LeaderBoardData& oLBD);
    void DisplayMoszelDialog();

    // Button functions.
    bool HideDialog(Dialog* Dlg, SDScreenList SDS);
    bool Retry(Dialog* Dlg, const VidStartEventHandler& RetryCompletionEvent);
    bool GoodBye(Dialog* Dlg, bool OpenAppStore);
    bool GoodByeCauseError(Dialog* Dlg);
    bool MainMenuAfterError(Dialog* Dlg);
    bool RetryLogin();
    bool LoginAsDevice();
    bool RunTestBatch();
    bool CancelTestBatch();
    // The scene's device test runner (found once); null, and said, when there is none.
    TestSystem* TestRunner();
    bool SaveDevMsg(DevMsgDialogInputHelper* helper);
    bool NewMoszelGame();
    bool CloseMoszelOptions();
    bool ChangeMoszelVideo();
    bool MainMenuFromMoszel();

    // Bound to buttons of scenes and of the developer options template.
    void ShowAdminScreen();
    void ShowDataExplorerScreen();
    void ShowLeaderBoardDialog() {}
    void StartTestDataDialog() {}

    // A line break after every comma and every closing brace, quoted or not.
    static std::string FormatJson(std::string_view json);

  private:
    engine::ui::Canvas* TopCanvas() const;
    // A message the player is told once, above the overlays (not an error).
    void ShowNotice(const std::string& title, const std::string& text);

    static inline std::vector<std::pair<std::string, std::string>> toTell_ =
        engine::ClassWide(toTell_);
};
