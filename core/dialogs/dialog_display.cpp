/*
 * Shows the game's notices, errors, text viewers and option dialogs from templates of the scene.
 * The usual path is to clone a template, build the list of labels and button functions, and pass
 * both to Dialog::Show together with a canvas; the game options dialog keeps one clone instead.
 * Button functions run long after the Show call has returned, so their lambdas hold engine::Ref
 * handles and test them before use. Leaving the application, signing in again and going to the
 * main menu pass through DialogAppCalls. Notices from TellOnce wait in toTell_ until Update can
 * show them.
 */
#include "core/dialogs/dialog_display.h"

#include "engine/prefs/prefs.h"

#include "core/app/app.h"
#include "core/dialogs/dev_msg_dialog_input_helper.h"
#include "core/dialogs/dialog_app_calls.h"
#include "core/dialogs/error_report.h"
#include "core/menu_system/menu_system.h"
#include "core/records/dev_msg_log.h"
#include "core/services/scene_display.h"
#include "core/ui/language.h"
#include "core/zrf/zrf_device.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

#include <memory>
#include <utility>

namespace {

// What the developer-message dialog asks of the player.
constexpr const char* kDevMsgRequest =
    "Please tell the developer what happened or what you would like to see.";

// The first `count` characters (UTF-8 code points) of the text.
std::string FirstChars(const std::string& text, std::size_t count) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A UTF-8 continuation byte has the form 10xxxxxx, so masking it with 0xC0 gives 0x80 and
        // it is not counted. The limit is tested where the next character begins, so no character
        // is split: for "aéb" (bytes 61 C3 A9 62) and a count of 2, the cut comes at index 3 and
        // leaves "aé".
        if ((c & 0xC0) != 0x80) {
            if (chars == count)
                return text.substr(0, i);
            ++chars;
        }
    }
    return text;
}

// A template of the scene is missing: nothing can be shown.
bool Missing(const engine::Ref<Dialog>& tmpl, const char* which) {
    if (tmpl)
        return false;
    engine::Log::Error("DialogDisplay: the scene has no {} template", which);
    return true;
}

// A copy of a template to show; null (logged) when the scene lacks the template.
Dialog* CopyOf(const engine::Ref<Dialog>& tmpl, const char* which) {
    return Missing(tmpl, which) ? nullptr : tmpl->Clone();
}

}  // namespace

void DialogDisplay::Awake() {
    TS = engine::FindFirst<TestSystem>();
}

void DialogDisplay::Update() {
    if (std::string report = engine::Prefs::TakeDamageReport(); !report.empty())
        ShowNotice("Settings", report);
    // The queue waits until the template is set. std::exchange empties it before the loop starts,
    // so a notice queued while these are being shown goes into the new list and is handled by a
    // later update.
    if (!toTell_.empty() && dialogPrefab)
        for (auto& [title, text] : std::exchange(toTell_, {}))
            ShowNotice(title, text);
}

void DialogDisplay::ShowNotice(const std::string& title, const std::string& text) {
    Dialog* dialog = CopyOf(dialogPrefab, "dialogPrefab");
    if (!dialog)
        return;
    engine::Ref<DialogDisplay> self(this);
    engine::Ref<Dialog> dlg(dialog);
    // Above the overlays: notices come at start-up, under the closed iris.
    dialog->Show(
        title, text,
        {{"Close",
          [self, dlg] { return self && self->HideDialog(dlg.get(), SDScreenList::AsIs); }}},
        "Close", std::nullopt, nullptr, false, {}, std::nullopt, ErrorCanvas.get(), false);
}

// Only logs and queues, so it can be called before the dialog template is available; Update does
// the showing.
void DialogDisplay::TellOnce(const std::string& title, const std::string& text) {
    engine::Log::Warning("{}: {}", title, text);
    toTell_.emplace_back(title, text);
}

// Gives the root canvas above DialogCanvas. When DialogCanvas is not set the result is null, and
// Dialog::Show then falls back to the root canvas above the dialog itself.
engine::ui::Canvas* DialogDisplay::TopCanvas() const {
    auto* c = DialogCanvas.get();
    return c ? engine::ui::RootCanvasOf(c->object()) : nullptr;
}

// Messages ------------------------------------------------------------------------------

void DialogDisplay::ShowInformationDialog(const std::string& title, const std::string& msg,
                                          SDScreenList SDS) {
    if (Missing(dialogPrefab, "dialogPrefab"))
        return;
    ShowInformationDialog(title, msg, dialogPrefab->Clone(), SDS, false);
}

// Takes a copy that is already cloned, not a template. bIsError decides two things: the dialog
// goes on ErrorCanvas, and Dialog::Show treats it as an error for the sound and for ErrorReport.
// Without it the null canvas leaves the choice to Dialog::Show.
void DialogDisplay::ShowInformationDialog(const std::string& Title, const std::string& message,
                                          Dialog* dialogClone, SDScreenList SDS, bool bIsError) {
    if (!dialogClone)
        return;
    engine::Ref<DialogDisplay> self(this);
    engine::Ref<Dialog> dlg(dialogClone);
    dialogClone->Show(
        Title, message,
        {{"Close", [self, dlg, SDS] { return self && self->HideDialog(dlg.get(), SDS); }}}, "Close",
        std::nullopt, nullptr, false, {}, std::nullopt, bIsError ? ErrorCanvas.get() : nullptr,
        bIsError);
}

void DialogDisplay::ShowLoginErrorDialog(const std::string& message,
                                         const std::string& DetailedInfor, bool JustCloseOption) {
    // Signing in as a device is offered only as a change from the last attempt, so not when that
    // was a device login already. With no attempt recorded it is left out too, since Retry then
    // signs in as a device anyway.
    const auto& last = App::LastUserLoginAttempt;
    const bool bOfferDeviceLogin =
        last && last->LoginType != LoginTypeEnum::Device && !JustCloseOption;
    // The engine's editor on Windows never runs this program, so that case never applies.
    const bool bShowDetailedInfor =
        !DetailedInfor.empty() && ((App::CSI && App::CSI->DevMode) || ZRF::X::IsTestDevice());
    ShowLoginErrorDialog(message, bOfferDeviceLogin, JustCloseOption, bShowDetailedInfor,
                         DetailedInfor);
}

void DialogDisplay::ShowLoginErrorDialog(const std::string& message, bool bOfferDeviceLogin,
                                         bool JustCloseOption, bool bShowDetailedInfor,
                                         const std::string& DetailedInfor) {
    Dialog* dialog = CopyOf(dialogPrefab, "dialogPrefab");
    if (!dialog)
        return;
    engine::Ref<DialogDisplay> self(this);
    engine::Ref<Dialog> dlg(dialog);
    DialogActions actions;
    // A dialog that only informs gets a single Close and stays in the application; the other kind
    // makes the player choose between leaving and trying again.
    if (JustCloseOption) {
        actions.emplace_back("Close", [self, dlg] {
            return self && self->HideDialog(dlg.get(), SDScreenList::AsIs);
        });
    } else {
        actions.emplace_back("Close Zarvo",
                             [self, dlg] { return self && self->GoodByeCauseError(dlg.get()); });
        // When the service is gone, !self is true, so the press still hides the dialog without
        // starting a login.
        actions.emplace_back("Retry", [self] { return !self || self->RetryLogin(); });
    }
    // Returning false keeps the login error open while the details appear in a dialog of their
    // own. The text is captured by value because the parameter is a reference that is no longer
    // valid when the button is pressed.
    if (bShowDetailedInfor)
        actions.emplace_back("Details", [self, DetailedInfor] {
            if (self)
                self->ShowLoginErrorDetailDialog(DetailedInfor);
            return false;
        });
    if (bOfferDeviceLogin)
        actions.emplace_back("Login as Device", [self] { return !self || self->LoginAsDevice(); });
    dialog->Show(Language::Text("LOGINERROR"), message, actions, "Close", std::nullopt, nullptr,
                 false, {}, std::nullopt, ErrorCanvas.get(), true);
}

void DialogDisplay::ShowLoginErrorDetailDialog(const std::string& DetailedInfor) {
    ShowNotice("Zarvo Login Error", "Detailed Error message \n" + DetailedInfor);
}

// The only button leaves the application. OpenAppStore is stored in its function, so the store
// page is not opened before the player presses Close.
void DialogDisplay::ErrorCloseZarvoDialog(const std::string& ErrMsg, bool OpenAppStore) {
    Dialog* dialog = CopyOf(dialogPrefab, "dialogPrefab");
    if (!dialog)
        return;
    engine::Ref<DialogDisplay> self(this);
    engine::Ref<Dialog> dlg(dialog);
    dialog->Show(
        "Zarvo", ErrMsg,
        {{"Close",
          [self, dlg, OpenAppStore] { return !self || self->GoodBye(dlg.get(), OpenAppStore); }}},
        "Close", std::nullopt, nullptr, false, {}, std::nullopt, ErrorCanvas.get(), true);
}

// The retry handler is moved into the button's function and lives as long as that does, so the
// caller need not keep it. Retry has the focus, not Close.
void DialogDisplay::ErrorGSConnectionDialog(const std::string& ErrMsg,
                                            VidStartEventHandler RetryCompletionEvent) {
    Dialog* dialog = CopyOf(dialogPrefab, "dialogPrefab");
    if (!dialog)
        return;
    engine::Ref<DialogDisplay> self(this);
    engine::Ref<Dialog> dlg(dialog);
    dialog->Show("Zarvo", ErrMsg,
                 {{"Close", [self, dlg] { return self && self->GoodByeCauseError(dlg.get()); }},
                  {"Retry",
                   [self, dlg, retry = std::move(RetryCompletionEvent)] {
                       return !self || self->Retry(dlg.get(), retry);
                   }}},
                 "Retry", std::nullopt, nullptr, false, {}, std::nullopt, ErrorCanvas.get(), true);
}

void DialogDisplay::ShowErrorDialog(const std::string& title, const std::string& text,
                                    const std::string& cause, ErrorWayOn way) {
    const std::string message = WithCause(text, cause);
    // Logged before the template is looked for, so the error is on record even when the scene
    // cannot show a dialog.
    engine::Log::Error("{}: {}", title, ErrorReport::OneLine(message));
    Dialog* dialog = CopyOf(dialogPrefab, "dialogPrefab");
    if (!dialog)
        return;
    engine::Ref<DialogDisplay> self(this);
    engine::Ref<Dialog> dlg(dialog);
    DialogActions actions;
    if (way == ErrorWayOn::MainMenu)
        actions.emplace_back("Main Menu",
                             [self, dlg] { return self && self->MainMenuAfterError(dlg.get()); });
    else
        actions.emplace_back("Close Zarvo",
                             [self, dlg] { return self && self->GoodByeCauseError(dlg.get()); });
    // Exactly one of the branches above adds a button, so front() is valid, and the focus follows
    // its label whichever one it is.
    const std::string focus = actions.front().first;
    dialog->Show(title, message, actions, focus, std::nullopt, nullptr, true, {}, std::nullopt,
                 ErrorCanvas.get(), true);
}

// For callers without a DialogDisplay at hand. The result is null both when the scene has none and
// when its ErrorCanvas is not set.
engine::ui::Canvas* DialogDisplay::ErrorCanvasOfScene() {
    auto* dd = engine::FindFirst<DialogDisplay>();
    return dd ? dd->ErrorCanvas.get() : nullptr;
}

ErrorWayOn DialogDisplay::ErrorWayOnNow() {
    // The main menu is offered only while App::MS is set; otherwise the error dialog's button
    // quits.
    return App::MS ? ErrorWayOn::MainMenu : ErrorWayOn::Quit;
}

std::string DialogDisplay::WithCause(const std::string& text, const std::string& cause) {
    // A line break is put in only when both parts have text: "Load failed" and "no file" give two
    // lines, while an empty part leaves the other one alone.
    if (cause.empty())
        return text;
    return text.empty() ? cause : text + "\n" + cause;
}

// The text viewer ------------------------------------------------------------------------

void DialogDisplay::ShowInfoDialog(const std::string& title, const std::string& msg) {
    if (Missing(Infodialog, "Infodialog"))
        return;
    // The template itself is passed here, not a clone, because the overload called makes the copy.
    ShowInfoDialog(title, msg, Infodialog.get());
}

// CloneDialog is the template to copy, despite its name: the dialog shown is a clone made from it
// below.
void DialogDisplay::ShowInfoDialog(const std::string& title, const std::string& msg,
                                   Dialog* CloneDialog) {
    // This choice concerns the log alone; the dialog gets the same text either way.
    if (App::CSI && App::CSI->ContainsSecret(msg))
        engine::Log::Info("ShowInfoDialog (text not logged: it holds a developer access code)");
    else
        engine::Log::Info("ShowInfoDialog {}", msg);
    if (!CloneDialog)
        return;
    Dialog* dialog = CloneDialog->Clone();
    if (!dialog)
        return;
    // A viewer with a display field gets the whole text there, while the message label gets only
    // the shortened one made below.
    if (auto* helper = dialog->object()->GetComponentInChildren<DevMsgDialogInputHelper>())
        helper->SetDisplayText(FormatJson(msg));
    // The text is cut before it is formatted, so the line breaks that FormatJson adds do not count
    // towards the limit.
    const std::string shown = FirstChars(msg, kMaxInfoMessageChars);
    engine::Ref<DialogDisplay> self(this);
    engine::Ref<Dialog> dlg(dialog);
    dialog->Show(
        title, FormatJson(shown),
        {{"Close",
          [self, dlg] { return self && self->HideDialog(dlg.get(), SDScreenList::AsIs); }}},
        "Close", std::nullopt, nullptr, false, {}, std::nullopt, TopCanvas(), false);
}

void DialogDisplay::ShowInfoDialog(const std::string& title, const CurrentSettings& settings) {
    ShowInfoDialog(title, settings.ToJsonWithoutSecrets(true));
}

void DialogDisplay::ShowScoresDialog() {
    const auto& scores = App::UserLevelScores;
    ShowInfoDialog("Zarvo - Scores", scores ? scores->ReturnJSON("\n", true) : std::string{});
}

void DialogDisplay::ShowSettingsDialog() {
    // Without settings the viewer shows the JSON word null instead of an empty dialog.
    ShowInfoDialog("Zarvo - Settings",
                   App::CSI ? App::CSI->ToJsonWithoutSecrets(true) : std::string("null"));
}

void DialogDisplay::ShowUserRecordDialog() {
    ShowInfoDialog("Zarvo - Settings", App::CurrUserData);
}

void DialogDisplay::ShowTestDataDialog(const std::string& json) {
    ShowInfoDialog("Zarvo - Test Data", json);
}

// Developer dialogs ----------------------------------------------------------------------

void DialogDisplay::ShowDevInfoOptionsDialog() {
    // A missing template is passed over silently here, whereas CopyOf would log it as an error.
    if (!InfoDevdialog)
        return;
    Dialog* dialog = InfoDevdialog->Clone();
    if (!dialog)
        return;
    engine::Ref<DialogDisplay> self(this);
    // Dialog::Close only returns true, so the dialog is put away at once through Hide, without the
    // animation and closing sound of HideAnim.
    dialog->Show("Zarvo", "",
                 {{"Close", &Dialog::Close},
                  {"Run Test", [self] { return !self || self->RunTestBatch(); }},
                  {"Cancel Test", [self] { return !self || self->CancelTestBatch(); }}},
                 "Close", std::nullopt, nullptr, true, {}, std::nullopt, TopCanvas(), false);
}

void DialogDisplay::SendDevMsg() {
    Dialog* dialog = CopyOf(DevMsgdialog, "DevMsgdialog");
    if (!dialog)
        return;
    engine::Ref<DevMsgDialogInputHelper> helper(
        dialog->object()->GetComponentInChildren<DevMsgDialogInputHelper>());
    // The copy may be a reused one, and putting a dialog away does not clear its input field, so
    // text typed earlier is removed here.
    if (auto* h = helper.get())
        h->Refresh();
    engine::Ref<DialogDisplay> self(this);
    dialog->Show(
        "Zarvo " + ZRF::X::BuildIdentifier(), kDevMsgRequest,
        {{"Close", &Dialog::Close},
         {"Send Message", [self, helper] { return self && self->SaveDevMsg(helper.get()); }}},
        "Close", std::nullopt, nullptr, true, {}, std::nullopt, TopCanvas(), false);
}

void DialogDisplay::DisplayLeaderBoardDialog(const LeaderBoardData& oLBD) {
    Dialog* dialog = CopyOf(LeaderBoarddialog, "LeaderBoarddialog");
    if (!dialog)
        return;
    std::shared_ptr<MenuList> list = App::MS ? App::MS->CurrentMenuList() : nullptr;
    // Points appear only when there is a current menu list and its SceneCode is empty; without
    // App::MS or a list they are left out.
    const bool ShowPoints = list && list->SceneCode.empty();
    // The rows are filled in before the dialog is shown. A template without the rows component is
    // logged, and the dialog still opens.
    if (auto* manager = dialog->object()->GetComponentInChildren<LeaderBoardDLGManager>())
        manager->SetUpInitLBDEntriesLines(oLBD, ShowPoints);
    else
        engine::Log::Warning("DialogDisplay: the leaderboard template has no rows component");
    dialog->Show("Leader Board", "", {{"Close", &Dialog::Close}}, "Close", std::nullopt, nullptr,
                 true, {}, std::nullopt, TopCanvas(), false);
}

void DialogDisplay::DisplayMoszelDialog() {
    // ShowingDialog lets only one options dialog open at a time. Each of its button functions sets
    // it back to false; a new button that closes the dialog must do the same, or the options could
    // not be opened again.
    if (!Moszeldialog || VDOptionsdialog::ShowingDialog)
        return;
    // The clone is made on the first call and kept, so MZ has to be looked up only once and stays
    // tied to that copy.
    if (!MoszeldialogClone) {
        MoszeldialogClone = Moszeldialog->Clone();
        if (!MoszeldialogClone)
            return;
        MZ = MoszeldialogClone->object()->GetComponentInChildren<VDOptionsdialog>();
    }
    // Set only after the clone is known to exist, so a failed copy does not block later calls.
    VDOptionsdialog::ShowingDialog = true;
    engine::Ref<DialogDisplay> self(this);
    MoszeldialogClone->Show(
        "Game Options", "",
        {{"Close", [self] { return !self || self->CloseMoszelOptions(); }},
         {"Start New Game", [self] { return !self || self->NewMoszelGame(); }},
         {"Change Video", [self] { return !self || self->ChangeMoszelVideo(); }},
         {"Main Menu", [self] { return !self || self->MainMenuFromMoszel(); }}},
        "Close", std::nullopt, nullptr, true, {}, std::nullopt, TopCanvas(), false);
}

// Button functions -----------------------------------------------------------------------

bool DialogDisplay::HideDialog(Dialog* Dlg, SDScreenList SDS) {
    if (Dlg)
        Dlg->HideAnim();
    // The screen change is asked for as soon as the hide has been started, not after its
    // animation. Without a SceneDisplay in the scene only the dialog closes.
    if (SDS != SDScreenList::AsIs)
        if (auto* sd = engine::FindFirst<SceneDisplay>())
            sd->ChangeScreen(SDS, 0.5f);
    // False tells the button action that the hide is already under way; true would make it call
    // Dialog::Hide and cut the animation short.
    return false;
}

bool DialogDisplay::Retry(Dialog* Dlg, const VidStartEventHandler& RetryCompletionEvent) {
    HideDialog(Dlg, SDScreenList::AsIs);
    if (RetryCompletionEvent)
        RetryCompletionEvent();
    // True makes the button action call Dialog::Hide as well, which ends an animation still
    // playing and puts the dialog away at once.
    return true;
}

// Returns true like Retry, so the dialog does not wait for its animation while the application is
// closing.
bool DialogDisplay::GoodBye(Dialog* Dlg, bool OpenAppStore) {
    HideDialog(Dlg, SDScreenList::AsIs);
    DialogAppCalls::CallExitApplication(0, OpenAppStore);
    return true;
}

bool DialogDisplay::GoodByeCauseError(Dialog* Dlg) {
    // ErrorReport must hear of the quit before the hide starts: a dialog without a view is put
    // away immediately, and Return then reports it as gone.
    ErrorReport::Quitting(Dlg);
    HideDialog(Dlg, SDScreenList::AsIs);
    DialogAppCalls::CallExitApplication(0, false);
    return false;
}

// The hide is started before the menu is asked for, and false leaves its animation to finish the
// job.
bool DialogDisplay::MainMenuAfterError(Dialog* Dlg) {
    HideDialog(Dlg, SDScreenList::AsIs);
    DialogAppCalls::CallMainMenu();
    return false;
}

bool DialogDisplay::RetryLogin() {
    // Repeats the last attempt with its own login data. When there was none, the player is signed
    // in as a device. The two true arguments are ResetLoginAttempts and ClearUserData.
    if (App::LastUserLoginAttempt) {
        DialogAppCalls::CallReLogin(App::LastUserLoginAttempt, LoginMenuType::Login, true, true);
        return true;
    }
    return LoginAsDevice();
}

bool DialogDisplay::LoginAsDevice() {
    // Starts from a default-made UserLogin, so nothing of the failed attempt is carried over.
    DialogAppCalls::CallReLogin(std::make_shared<UserLogin>(), LoginMenuType::Login, true, true);
    return true;
}

TestSystem* DialogDisplay::TestRunner() {
    // Awake may have run before a runner existed, so an empty reference is looked up again here.
    // The result can still be null, and callers must test it.
    if (!TS)
        TS = engine::FindFirst<TestSystem>();
    if (!TS)
        engine::Log::Warning("DialogDisplay: no test runner in the scene");
    return TS.get();
}

bool DialogDisplay::RunTestBatch() {
    if (TestSystem* ts = TestRunner())
        ts->RunTestMode();
    // True with or without a runner, so the press closes the dialog in both cases.
    return true;
}

bool DialogDisplay::CancelTestBatch() {
    if (TestSystem* ts = TestRunner())
        ts->CancelTestBatch();
    return true;
}

bool DialogDisplay::SaveDevMsg(DevMsgDialogInputHelper* helper) {
    // With no input part there is nothing to read, so the dialog simply closes.
    if (!helper)
        return true;
    // False keeps the dialog open, and Validate has already put the focus in the field for the
    // player to type.
    if (!helper->Validate())
        return false;
    const std::string text = helper->DevMsgText();
    engine::Log::Info("SaveDevMsg-{}", text);
    // Validate accepts an empty text when the helper has a display field, so emptiness is tested
    // again before anything is recorded.
    if (!text.empty())
        DevMsgLog(App::GameLogKey, App::LevelLogKey, text, true);
    return true;
}

bool DialogDisplay::NewMoszelGame() {
    // Without an options component the new game starts with default properties.
    MZGameProperties props;
    if (auto* mz = MZ.get())
        props = mz->GetGameProperties();
    auto* grid = engine::FindFirst<GridProperties>();
    // The last game's statuses are reset before the new grid starts, so nothing the new game sets
    // is wiped afterwards.
    DialogAppCalls::CallResetGameTimes();
    if (auto* main = engine::FindFirst<MoszelMain>())
        main->ClearText();
    if (grid) {
        grid->StartNewGrid(props);
        grid->SwitchGridEffect(true);
    }
    VDOptionsdialog::ShowingDialog = false;
    return true;
}

bool DialogDisplay::CloseMoszelOptions() {
    if (auto* grid = engine::FindFirst<GridProperties>())
        grid->SwitchGridEffect(true);
    VDOptionsdialog::ShowingDialog = false;
    return true;
}

bool DialogDisplay::ChangeMoszelVideo() {
    if (auto* picker = engine::FindFirst<TestFileDialog>())
        picker->ShowFolderPicker();
    // Cleared even when the scene has no picker, because the dialog closes in either case and must
    // be able to open again.
    VDOptionsdialog::ShowingDialog = false;
    return true;
}

bool DialogDisplay::MainMenuFromMoszel() {
    if (auto* main = engine::FindFirst<MoszelMain>())
        main->ExitApp();
    // The flag is static and outlasts a change of scene, so it has to be cleared on the way out
    // too.
    VDOptionsdialog::ShowingDialog = false;
    return true;
}

void DialogDisplay::ShowAdminScreen() {
    engine::Scenes::Load("Admin", engine::LoadSceneMode::Single);
}

void DialogDisplay::ShowDataExplorerScreen() {
    engine::Scenes::Load("DataExplorer", engine::LoadSceneMode::Single);
}

// Breaks lines by character alone, without parsing: {"a":1,"b":2} gets a break after the comma and
// one after the brace. Commas and braces inside quoted strings are treated the same way, so the
// result is for reading, not for parsing again.
std::string DialogDisplay::FormatJson(std::string_view json) {
    std::string commas;
    // Leaves room for one added break in eight characters, so 800 bytes reserve 900. This only
    // saves reallocations; a text with more commas still fits because the string grows.
    commas.reserve(json.size() + json.size() / 8);
    for (char c : json) {
        commas += c;
        if (c == ',')
            commas += '\n';
    }
    std::string out;
    out.reserve(commas.size() + commas.size() / 16);
    // The second pass works on the text that already has its comma breaks, so a brace followed by
    // a comma puts the comma on a line of its own.
    for (char c : commas) {
        out += c;
        if (c == '}')
            out += '\n';
    }
    return out;
}
