/*
 * Finds the desk's controls by name, and through them drives its status lines, file readers,
 * command runner and saved settings. The first Update restores the last saved folder and tag into
 * their fields, then reads the other controls from there. Readers build a fresh object from a file
 * and return null on failure, with the reason in the status. Commands run without blocking, and
 * their results come back through a callback that copes with the screen being gone by then.
 * App::MS is shared with the game, so the constructor keeps it and OnDestroy puts it back.
 */
#include "publishing/admin_screen.h"

#include "core/app/app.h"
#include "core/zrf/zrf_file_names.h"
#include "data/cloud_client/google_cloud_authentication.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/json/json.h"
#include "engine/prefs/prefs.h"
#include "play/level_reader.h"
#include "publishing/save_screen_settings.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

AdminScreen::AdminScreen()
    : SourceTempDir((engine::Paths::DataDir() / "Temporary Vids").generic_string()),
      TestOutputDir((engine::Paths::DataDir() / "TestOutput").generic_string()),
      MQListConvert(ZRF::X::MovieQualityList),
      CopyScriptFile(
          (engine::Paths::DataDir() / "devlevels" / "CopyToCDNScript.sh").generic_string()),
      WebErrorLogFile(
          (engine::Paths::DataDir() / "devlevels" / "WebServerMErrorlog.txt").generic_string()),
      // The tools may load menu systems of their own into App::MS; the game's comes back
      // when the screen goes.
      gameMenuSystem_(App::MS) {}

void AdminScreen::Start() {
    AddtoStatus("Start Start");
}

void AdminScreen::Update() {
    // Init makes the restore happen once. Without it each frame would overwrite what the user
    // types with the saved values.
    if (Init)
        return;
    AddtoStatus("Start Init");
    LoadLastSettings();
    Init = true;
}

void AdminScreen::OnDestroy() {
    // gameMenuSystem_ is an owning pointer, so the game's menu system stays alive even while
    // App::MS points to another one.
    App::MS = gameMenuSystem_;
}

// --- controls ---------------------------------------------------------------------------

engine::ui::InputField* AdminScreen::Field(std::string_view name) const {
    // A ref whose control is gone yields null and is skipped. If two fields share a name, the
    // first in list order wins.
    for (const auto& ref : IFList)
        if (auto* field = ref.get(); field && field->object()->name() == name)
            return field;
    // The folder field is held in its own member, so it is looked up separately here;
    // Text("SaveFilesDir") works even when IFList does not contain it.
    if (auto* dir = SaveFilesDir.get(); dir && dir->object()->name() == name)
        return dir;
    return nullptr;
}

engine::ui::Toggle* AdminScreen::Toggle(std::string_view name) const {
    for (const auto& ref : togslist)
        if (auto* toggle = ref.get(); toggle && toggle->object()->name() == name)
            return toggle;
    return nullptr;
}

std::string AdminScreen::Text(std::string_view name) const {
    auto* field = Field(name);
    return field ? field->text() : std::string();
}

void AdminScreen::SetText(std::string_view name, std::string text) {
    if (auto* field = Field(name))
        field->SetText(std::move(text));
}

bool AdminScreen::On(std::string_view name) const {
    auto* toggle = Toggle(name);
    return toggle && toggle->isOn();
}

// --- status -----------------------------------------------------------------------------

void AdminScreen::AddtoStatus(const std::string& newStatus) {
    // Only a direct repeat is dropped: A, A, B, A shows three lines. This keeps a message sent
    // over and over from flooding the label.
    if (newStatus == lastStatus)
        return;
    if (auto* label = Status.get())
        label->text = newStatus + "\n" + label->text;
    // Remembered even when there is no label, so the repeat test does not depend on the label.
    lastStatus = newStatus;
}

void AdminScreen::AddErrorLog(const std::string& Err, bool BigError) {
    // ErrorLog collects both kinds of message; BigError only chooses the level used in the engine
    // log.
    ErrorLog += Err + "\n";
    if (BigError)
        engine::Log::Error("{}", Err);
    else
        engine::Log::Info("{}", Err);
}

// Passes success through silently, so a caller can wrap a write in it and branch on the returned
// bool.
bool AdminScreen::Report(const ZRF::X::FileResult& result, const std::string& what) {
    if (result)
        return true;
    const std::string text = what + " not written: " + result.error;
    AddtoStatus(text);
    AddErrorLog(text, true);
    return false;
}

// --- files ------------------------------------------------------------------------------

std::string AdminScreen::LoadFile(const std::string& Filename) {
    std::error_code ec;
    // The error_code overload does not throw: a path that can not be examined counts as a missing
    // file.
    if (Filename.empty() || !fs::is_regular_file(Filename, ec)) {
        engine::Log::Info("Can not find {}", Filename);
        return {};
    }
    // Binary mode keeps the bytes as they are on disk, line endings included. An existing but
    // empty file also returns "", so callers can not tell it from a missing one by the text alone.
    std::ifstream in(Filename, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

ZRF::X::FileResult AdminScreen::SaveTextFile(const std::string& filename, std::string_view contents,
                                             bool BackupThisFile) {
    return ZRF::X::SaveTextFile(filename, contents, BackupThisFile);
}

namespace {

// Backslashes typed into a folder field become "/", written back into the field.
bool CheckDir(AdminScreen& screen, std::string_view field, const std::string& missing) {
    std::string dir = screen.Text(field);
    std::replace(dir.begin(), dir.end(), '\\', '/');
    // Written back before the folder is tested, so the field is normalised even when the check
    // fails: "work\menus" becomes "work/menus".
    screen.SetText(field, dir);
    std::error_code ec;
    if (!dir.empty() && fs::is_directory(dir, ec))
        return true;
    screen.AddtoStatus(missing);
    return false;
}

}  // namespace

bool AdminScreen::CheckJSONMenuDir() {
    return CheckDir(*this, "MenuJSONDir", "MenuJSONDir not found");
}

bool AdminScreen::CheckJSONLevelDir() {
    return CheckDir(*this, "LevelJSONDir", "LevelJSONDir not found");
}

std::shared_ptr<MenuSystem> AdminScreen::GetJSONMenuSysFromFile(const std::string& Filename) {
    std::error_code ec;
    if (Filename.empty() || !fs::is_regular_file(Filename, ec)) {
        engine::Log::Info("Can not find {}", Filename);
        AddtoStatus("Can not find " + Filename);
        return nullptr;
    }
    auto read = std::make_shared<MenuSystem>();
    // The error converts to true on failure. The object is new for each call, so a half-filled one
    // is dropped here and never reaches the caller.
    if (auto error = engine::json::FromJsonOverwrite(LoadFile(Filename), *read)) {
        AddtoStatus("Can not read " + Filename + ": " + error.message);
        AddErrorLog("Can not read " + Filename + ": " + error.message, true);
        return nullptr;
    }
    return read;
}

std::shared_ptr<MenuSystem> AdminScreen::GetMenuSystem(const std::string& filename) {
    // The folder field must be valid even when the caller passes its own filename. The folder is
    // not put in front of the name; whichever name is used must be a full or working path by
    // itself.
    if (!CheckJSONMenuDir())
        return nullptr;
    return GetJSONMenuSysFromFile(filename.empty() ? Text("ImpMenuJSONFileName") : filename);
}

std::shared_ptr<levelobj> AdminScreen::GetJSONLevelFromFile(const std::string& Filename) {
    std::error_code ec;
    if (Filename.empty() || !fs::is_regular_file(Filename, ec)) {
        AddtoStatus("Can not find " + Filename);
        return nullptr;
    }
    auto level = std::make_shared<levelobj>("", "");
    // As with menu files, a true value means the read failed, and the partly read level is
    // discarded.
    if (LevelReadError error = ReadLevelJSON(LoadFile(Filename), *level)) {
        AddtoStatus("Can not read " + Filename + ": " + error.Detail);
        AddErrorLog("Can not read " + Filename + ": " + error.Detail, true);
        return nullptr;
    }
    // As the game prepares a level it reads: the tracker lists the tools copy come from it.
    level->ProcessJSONLevel();
    return level;
}

void AdminScreen::LoadLevelList() {
    // Starting from a new list keeps entries of an earlier load out. The "::" is needed because
    // the member LevelList hides the type of that name.
    LL = ::LevelList();
    LL.Load(Text("HQLevelsFile"));
}

// --- the command runner -----------------------------------------------------------------

namespace {

// The command as a reader of the log would type it: each argument quoted where needed.
std::string Shown(const std::vector<std::string>& args) {
    // For messages only; the process gets the argument list itself. {"cp", "a b", ""} is shown as:
    // cp 'a b' ''
    std::string shown;
    for (const std::string& a : args) {
        if (!shown.empty())
            shown += ' ';
        const bool plain =
            !a.empty() && a.find_first_of(" \t\n'\"\\&|;<>()$`*?[]#~") == std::string::npos;
        shown += plain ? a : "'" + a + "'";
    }
    return shown;
}

}  // namespace

bool AdminScreen::RunCommandLine(const std::vector<std::string>& args) {
    // The null callback becomes an empty std::function, which the other overload tests before
    // calling.
    return RunCommandLine(args, nullptr);
}

bool AdminScreen::RunCommandLine(
    const std::vector<std::string>& args,
    std::function<void(AdminScreen&, const engine::ProcessResult&)> onEnd) {
    const std::string shown = Shown(args);
    engine::Log::Info("Run {}", shown);
    std::string error;
    // The program may outlive the screen, so the callback holds a Ref and asks it again at the end
    // instead of capturing a bare this.
    engine::Ref<AdminScreen> self(this);
    const bool started = engine::StartProcess(
        args,
        [self, shown, onEnd = std::move(onEnd)](const engine::ProcessResult& result) {
            // Logged before the screen is looked up, so exit code and output are kept even if the
            // screen has gone; the status line and onEnd are then skipped.
            engine::Log::Info("{} ended with exit code {}\n{}", shown, result.exitCode,
                              result.output);
            auto* screen = self.get();
            if (!screen)
                return;
            screen->AddtoStatus(fmt::format("Ended ({}): {}", result.exitCode, shown));
            if (onEnd)
                onEnd(*screen, result);
        },
        &error);
    if (!started) {
        AddtoStatus("Can not run " + shown + ": " + error);
        AddErrorLog("Can not run " + shown + ": " + error, true);
    }
    return started;
}

// --- saved screen settings --------------------------------------------------------------

namespace {

SaveScreenSettings::Fields Fields(const std::vector<engine::Ref<engine::ui::InputField>>& list) {
    // Null controls stay in as null pointers, so each position still matches the saved order of
    // the list.
    SaveScreenSettings::Fields out;
    for (const auto& ref : list)
        out.push_back(ref.get());
    return out;
}

SaveScreenSettings::Toggles Toggles(const std::vector<engine::Ref<engine::ui::Toggle>>& list) {
    SaveScreenSettings::Toggles out;
    for (const auto& ref : list)
        out.push_back(ref.get());
    return out;
}

}  // namespace

std::string AdminScreen::DefaultSettingsDir() {
    // This folder name is part of where existing settings live; changing it would leave earlier
    // files behind for anyone relying on the default.
    return (engine::Paths::DataDir() / "AdminScreenSetttings").generic_string();
}

void AdminScreen::SaveScreenSettings() {
    const std::string tag = Text("SaveSceneTagIF");
    ::SaveScreenSettings settings(ScreenSaveCode, tag, Text("SaveFilesDir"));
    settings.SaveSettings(Fields(IFList), Toggles(togslist));
    if (auto* tagField = Field("SaveSceneTagIF"))
        settings.SaveSettingStrLast(*tagField);
    // The folder is made on first save; the writer reports anything else.
    std::error_code ec;
    fs::create_directories(settings.SSSDIR(), ec);
    std::string error;
    // A failed write returns before the folder preference below is touched, so that preference
    // keeps its former folder.
    if (!settings.SaveTextJson(&error)) {
        AddtoStatus("Settings not saved: " + error);
        AddErrorLog("Settings not saved: " + error, true);
        return;
    }
    engine::Prefs::SetString(settings.ScreenSaveCode + "-FILEDIR", Text("SaveFilesDir"));
    engine::Prefs::Save();
    AddtoStatus("Settings saved " + settings.SSSFile());
}

void AdminScreen::GetScreenSettings() {
    ::SaveScreenSettings settings(ScreenSaveCode, Text("SaveSceneTagIF"), Text("SaveFilesDir"));
    // A folder that is gone (a drive not mounted) is not a settings file without entries:
    // the controls keep their values.
    std::error_code ec;
    if (!fs::is_directory(settings.SSSDIR(), ec)) {
        AddtoStatus("Settings folder not found: " + settings.SSSDIR());
        return;
    }
    // Uses the same two lists in the same order as saving does, so both sides see the controls at
    // the same positions.
    settings.GetSettings(Fields(IFList), Toggles(togslist));
}

void AdminScreen::LoadLastSettings() {
    std::string code = ScreenSaveCode;
    // Preference keys use the upper-case code: "ADMINSCR" gives "ADMINSCR-FILEDIR" and
    // "ADMINSCR-LAST". The lambda takes an unsigned char because toupper is undefined for negative
    // values.
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    std::string dir = engine::Prefs::GetString(code + "-FILEDIR", DefaultSettingsDir());
    // Covers a stored but empty folder, which falls back to the data folder itself; a key that was
    // never stored has already given DefaultSettingsDir().
    if (dir.empty())
        dir = engine::Paths::DataDir().generic_string();
    // Folder and tag must both be in their fields before GetScreenSettings runs, since it reads
    // them from there. With no last tag only the folder is set.
    SetText("SaveFilesDir", dir);
    const std::string last = engine::Prefs::GetString(code + "-LAST", "");
    if (!last.empty()) {
        SetText("SaveSceneTagIF", last);
        GetScreenSettings();
    }
}

// --- leaving, signing in ----------------------------------------------------------------

void AdminScreen::ReturnToMainMenu() {
    App::StartZarvoMainMenu();
}

void AdminScreen::TestFSSignInEmail() {
    auto* auth = GoogleCloudAuthentication::instance.get();
    if (!auth) {
        AddtoStatus("No sign-in service in this scene");
        return;
    }
    // An empty Email means no account is configured, so the attempt stops here with a status line
    // instead of calling the service.
    if (GoogleCloudAuthentication::TestAccount.Email.empty()) {
        AddtoStatus(
            "No test account configured (ZARVO_TEST_ACCOUNT_EMAIL, "
            "ZARVO_TEST_ACCOUNT_PASSWORD)");
        return;
    }
    auth->TestSignInEmail();
}
