/*
 * Moves settings between the panel's controls and the two settings objects, App::US for the user
 * and App::CSI for the current session. LoadSetup fills the controls; SaveSetup checks the typed
 * numbers and the movie quality first and then stores the values. Leaving by either button goes
 * through CancelSetupButton, which refills the controls, hides the panel and exits the application
 * if the current address differs from the one noted when the panel opened.
 */
#include "devtools/setup_panel.h"

#include "core/app/app.h"
#include "core/db/db_access.h"
#include "core/player/level_states.h"
#include "core/player/user_data.h"
#include "core/player/user_settings.h"
#include "core/settings/current_settings.h"
#include "core/sound/music_player.h"
#include "core/sound/sounds_list.h"
#include "core/transitions/iris_transition.h"
#include "core/zrf/zrf_device.h"
#include "core/zrf/zrf_screen.h"
#include "engine/core/application.h"
#include "engine/core/device.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "menu/menu_scene_display.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <functional>

namespace {

const char* kLocalDirDefault = "E:/DevLevels/Menu Exp Live.json";

// These helpers accept a control that is not set: it reads as empty text, off or index 0, and
// writes to it are dropped. A missing number field still makes SaveSetup refuse, because empty
// text is not a number.
std::string TextOf(const engine::Ref<engine::ui::InputField>& f) {
    return f ? f->text() : "";
}
bool On(const engine::Ref<engine::ui::Toggle>& t) {
    return t && t->isOn();
}
int Index(const engine::Ref<engine::ui::Dropdown>& d) {
    return d ? d->value() : 0;
}
// The setters here skip the change notification, so filling the panel does not act like a user's
// edit.
void SetText(const engine::Ref<engine::ui::InputField>& f, const std::string& text) {
    if (f)
        f->SetTextWithoutNotify(text);
}
void SetOn(const engine::Ref<engine::ui::Toggle>& t, bool on) {
    if (t)
        t->SetIsOnWithoutNotify(on);
}
void SetIndex(const engine::Ref<engine::ui::Dropdown>& d, int index) {
    if (d)
        d->SetValueWithoutNotify(index);
}

// Strips spaces and tabs at both ends; text made up of nothing else gives "".
std::string Trim(std::string s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// A whole number in the field, or why not.
std::optional<int> WholeNumber(const std::string& field, const std::string& text,
                               std::string& error) {
    const std::string t = Trim(text);
    int value = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The end check refuses trailing text, so "12a" and "3.5" both fail although their leading
    // digits parse. A number too large for int fails through the error code.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) {
        error = fmt::format("{}: \"{}\" is not a whole number", field, text);
        return std::nullopt;
    }
    return value;
}

std::optional<float> Decimal(const std::string& field, const std::string& text,
                             std::string& error) {
    const std::string t = Trim(text);
    float value = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // from_chars also accepts "inf" and "nan", which the finite check turns away. The decimal sign
    // is a point in any locale, so "0,5" is refused.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size() || !std::isfinite(value)) {
        error = fmt::format("{}: \"{}\" is not a number", field, text);
        return std::nullopt;
    }
    return value;
}

}  // namespace

void SetupPanel::Update() {
    // Refreshed each frame while the panel is open, so a change of resolution shows at once.
    if (SetupPanelVisible)
        SetScreenInfo();
}

void SetupPanel::LoadSetupButton() {
    // Noted before the panel can change the address; CancelSetupButton compares against it.
    OrigCurrAddr = App::US ? App::US->CurrAddr : "";
    LoadSetup();
    if (auto* canvas = SetupCanvas.get())
        canvas->SetActive(true);
    SetupPanelVisible = true;
}

void SetupPanel::LoadSetup() {
    // App::CSI must exist by now: it is used without a check, unlike App::US.
    CurrentSettings& csi = *App::CSI;
    // Written into the settings themselves, not just shown, so the quality lookup below has a code
    // to search for.
    if (csi.MovieQuality.empty())
        csi.MovieQuality = "7";
    if (auto* player = MusicPlayer::instance.get())
        player->SetUserVolumns();
    // Without user settings the defaults are shown, and App::US is not created until something is
    // stored.
    const UserSettings us = App::US ? *App::US : UserSettings{};
    SetText(WebAddrIF, us.WebAddr);
    SetText(LocalDirIF, us.LocalDir.empty() ? kLocalDirDefault : us.LocalDir);
    SetText(CurrAddrIF, us.CurrAddr);
    SetText(OthAddrIF, us.OthAddr.empty() ? engine::Paths::DataDir().string() : us.OthAddr);
    SetOn(AllowSetupTOG, us.AllowSetupAccess);
    SetOn(ShowDevLevelsTOG, us.IUS.ShowDevLevels);
    SetOn(CheatTOG, csi.Cheat);
    SetOn(DevTOG, csi.DevMode);
    SetOn(ShowTrackerNumbersTOG, csi.ShowTrackerNumbers);
    SetOn(FastFadeTOG, csi.FastFade);
    SetOn(AutoCompleteTOG, csi.RunAutoCompleteTest);
    SetOn(DownLoadVideosTOG, csi.OverrideWithDownLoadVidFile);
    SetOn(TestSomeThingTOG, csi.TestSomethingMode);
    SetText(FrameRateIF, std::to_string(csi.TargetFrameRate));
    SetIndex(GuiSkinDD, csi.GuiSkin);
    SetIndex(BackgroundTypeDD, csi.BackgroundType);
    SetIndex(SpriteTypeDD, csi.SpriteType);
    // The reset switches start off at each load, so a reset asked for once is not repeated by a
    // later save.
    SetOn(ResetScoresTOG, false);
    SetOn(ResetEventLogTOG, false);
    SetOn(ResetDeviceTOG, false);
    // The list must be filled first, since the index is looked up among its options.
    FillSoundsListDD();
    SetIndex(SoundsListDD, FindDDValue(csi.SoundListName, SoundsListDD.get()));
    if (auto* s = VidSpeedSLD.get())
        s->SetValue(csi.VidPlaybackSpeed * 100);
    // The index is the enumeration's value, so the options must stand in the enumeration's order;
    // SaveSetup casts the index back.
    SetIndex(VidConnectionDD, static_cast<int>(App::OverrideVidConnectType));
    SetIndex(MovQualDD, FindMovQualDDValue(csi.MovieQuality));
    const PlaySettings& ps = csi.DefaultPlaySettings;
    SetIndex(GameTypeDD, ps.GameType);
    SetText(GameTypeValIF, std::to_string(ps.GameTypeVal));
    SetOn(TwoPlayerTOG, ps.TwoPlayer);
    SetOn(TapPenTOG, ps.TapPen);
    SetText(TapPenCountIF, std::to_string(ps.TapPenCount));
    SetText(TapPenSecsIF, fmt::format("{}", ps.TapPenSecs));
    SetText(TapPenWaitIF, std::to_string(ps.TapPenWait));
    SetScreenInfo();
    SetText(SysInfoIF, RetSysInfoStr());
}

bool SetupPanel::SaveSetup() {
    // Everything is read and checked before anything changes.
    std::string error;
    // Each value is read only if the one before it was good, so the error names the first bad
    // field. With an empty error all five numbers are present, which is what makes reading them
    // below valid.
    const auto frameRate = WholeNumber("FrameRate", TextOf(FrameRateIF), error);
    const auto gameTypeVal =
        frameRate ? WholeNumber("GameTypeVal", TextOf(GameTypeValIF), error) : std::nullopt;
    const auto tapPenCount =
        gameTypeVal ? WholeNumber("TapPenCount", TextOf(TapPenCountIF), error) : std::nullopt;
    const auto tapPenSecs =
        tapPenCount ? Decimal("TapPenSecs", TextOf(TapPenSecsIF), error) : std::nullopt;
    const auto tapPenWait =
        tapPenSecs ? WholeNumber("TapPenWait", TextOf(TapPenWaitIF), error) : std::nullopt;
    std::string quality;
    if (tapPenWait) {
        quality = ReturnMovQualCode();
        if (quality.empty())
            error = "MovieQuality: the chosen option names no quality";
    }
    if (!error.empty()) {
        lastError = error;
        engine::Log::Warning("SaveSetup refused, nothing changed: {}", error);
        return false;
    }
    lastError.clear();

    if (!App::US)
        App::US = std::make_shared<UserSettings>();
    UserSettings& us = *App::US;
    CurrentSettings& csi = *App::CSI;
    us.WebAddr = TextOf(WebAddrIF);
    us.LocalDir = TextOf(LocalDirIF);
    us.CurrAddr = TextOf(CurrAddrIF);
    us.OthAddr = TextOf(OthAddrIF);
    // Setup access is granted by an administrator only: here it can just be given up.
    us.AllowSetupAccess = us.AllowSetupAccess && On(AllowSetupTOG);
    csi.Cheat = On(CheatTOG);
    csi.DevMode = On(DevTOG);
    csi.ShowTrackerNumbers = On(ShowTrackerNumbersTOG);
    us.IUS.ShowDevLevels = On(ShowDevLevelsTOG);

    // This branch does not return: the exit is requested with its pause, and the remaining values
    // are still stored.
    if (On(ResetDeviceTOG)) {
        App::ResetDeviceOnExit = true;
        ExitAppWithPause(0.1f);
    }
    // Replaces the scores and user data with new objects, then returns before the remaining
    // settings are taken over and before SaveToGSNO. The true result lets ExitSetupButton close
    // the panel.
    if (On(ResetEventLogTOG)) {
        App::UserLevelScores = std::make_shared<LevelStates>();
        App::CurrUserData = std::make_shared<UserData>();
        App::ClearUserGSData();
        ExitAppWithPause(0.1f);
        return true;
    }
    // Unlike the branch above, this one carries on and stores the rest of the panel.
    if (On(ResetScoresTOG)) {
        csi.ResetScores = false;
        App::RemovePlayerScores();
        App::UserLevelScores = std::make_shared<LevelStates>();
        App::ExitApplication(1, false);
    }

    csi.RunAutoCompleteTest = On(AutoCompleteTOG);
    csi.OverrideWithDownLoadVidFile = On(DownLoadVideosTOG);
    csi.TestSomethingMode = On(TestSomeThingTOG);
    csi.FastFade = On(FastFadeTOG);
    csi.TargetFrameRate = *frameRate;
    csi.GuiSkin = Index(GuiSkinDD);
    PlaySettings& ps = csi.DefaultPlaySettings;
    ps.GameType = Index(GameTypeDD);
    csi.SpriteType = Index(SpriteTypeDD);
    ps.GameTypeVal = *gameTypeVal;
    csi.MovieQuality = quality;
    // The slider works in percent: 125 is stored as a speed of 1.25, and LoadSetup multiplies by
    // 100 again.
    if (auto* s = VidSpeedSLD.get())
        csi.VidPlaybackSpeed = s->value() / 100;
    App::OverrideVidConnectType = static_cast<enumVidConnectType>(Index(VidConnectionDD));
    csi.SoundListName = ReturnDDCode(SoundsListDD.get(), Index(SoundsListDD));
    csi.BackgroundType = Index(BackgroundTypeDD);
    ps.TwoPlayer = On(TwoPlayerTOG);
    ps.TapPen = On(TapPenTOG);
    ps.TapPenCount = *tapPenCount;
    ps.TapPenSecs = *tapPenSecs;
    ps.TapPenWait = *tapPenWait;

    us.SaveToGSNO();
    // Comes after DevMode is stored, so a menu display in the scene is updated from the new
    // settings.
    if (auto* display = engine::FindFirst<MenuSceneDisplay>())
        display->SetDevMode();
    return true;
}

void SetupPanel::ExitSetupButton() {
    // A refused save leaves the panel open with the edits in place and the reason in lastError.
    if (SaveSetup())
        CancelSetupButton();
}

void SetupPanel::CancelSetupButton() {
    // Read before LoadSetup, which sets the dropdown back to the stored list. After a full save
    // the two names agree; a difference means that a list was chosen but not stored, so the menu
    // music is started again.
    const std::string selected = ReturnDDCode(SoundsListDD.get(), Index(SoundsListDD));
    if (selected != App::CSI->SoundListName && App::US && App::US->SS.PlayMusic)
        MusicPlayer::PlayMenuMusic();
    // Overwrites edits that were not saved with the stored values.
    LoadSetup();
    if (auto* canvas = SetupCanvas.get())
        canvas->SetActive(false);
    SetupPanelVisible = false;
    // Also reached without a save, because CopyText writes the address straight into the user
    // settings.
    if (App::US && App::US->CurrAddr != OrigCurrAddr)
        App::ExitApplication(1, false);
}

// Takes effect at once: the address goes into App::US as well as the field, with no wait for
// SaveSetup.
void SetupPanel::CopyText(engine::ui::InputField* CopyAddrIF) {
    if (!CopyAddrIF)
        return;
    if (!App::US)
        App::US = std::make_shared<UserSettings>();
    App::US->CurrAddr = CopyAddrIF->text();
    SetText(CurrAddrIF, App::US->CurrAddr);
}

// Lets the chosen list be heard through three sounds half a second apart. The choice goes into
// App::CSI later, in SaveSetup.
void SetupPanel::SoundListChanged() {
    MusicPlayer::StopAllSounds();
    MusicPlayer::SetSoundList(ReturnDDCode(SoundsListDD.get(), Index(SoundsListDD)));
    // The lambda must capture nothing: the closure is a temporary that is gone when the routine
    // resumes after its first wait, and captures would go with it.
    StartRoutine([]() -> engine::Routine {
        MusicPlayer::PlayGameMusic("Success", true);
        co_await engine::Seconds(0.5);
        MusicPlayer::PlayGameMusic("MenuPress", true);
        co_await engine::Seconds(0.5);
        MusicPlayer::PlayGameMusic("Miss", true);
    }());
}

void SetupPanel::ExitAppWithPause(float Pause) {
    App::ExitApplication(Pause, false);
}

void SetupPanel::StartUnlink() {
    // Closes the panel before the exit display is shown. The iris follows half a second later in a
    // routine of its own, so the callers go on to their database call without waiting for it.
    CancelSetupButton();
    if (auto* display = engine::FindFirst<MenuSceneDisplay>())
        if (auto* exit = display->StartUpExitUIE.get())
            exit->Show();
    StartRoutine(CloseIrisLater());
}

engine::Routine SetupPanel::CloseIrisLater() {
    co_await engine::Seconds(0.5);
    if (auto* iris = IrisTransition::instance.get())
        iris->CloseIrisTransition(true, -1);
}

void SetupPanel::UnlinkEmail() {
    StartUnlink();
    // Without database access just the closing steps of StartUnlink take place.
    if (IdbAccess* db = App::dbAccess())
        db->UnlinkEmail();
}

void SetupPanel::UnlinkkGoogle() {
    StartUnlink();
    if (IdbAccess* db = App::dbAccess())
        db->UnlinkGoogle();
}

void SetupPanel::SetUnLinksButtons() {
    for (auto* b : {UnlinkEmailbut.get(), UnlinkGooglebut.get()})
        if (b)
            b->object()->SetActive(true);
}

std::string SetupPanel::ReturnDDCode(const engine::ui::Dropdown* DD, int DDValue) {
    // An index outside the options gives "", which ReturnMovQualCode passes on as no quality.
    if (!DD || DDValue < 0 || DDValue >= static_cast<int>(DD->options.size()))
        return "";
    return DD->options[DDValue].text;
}

// Matches by prefix, so a code finds the option whose text begins with it; the first match wins.
// No match gives 0, which a caller cannot tell from a match on the first option.
int SetupPanel::FindDDValue(const std::string& str, const engine::ui::Dropdown* DD) {
    if (!DD)
        return 0;
    for (std::size_t i = 0; i < DD->options.size(); ++i)
        if (DD->options[i].text.rfind(str, 0) == 0)
            return static_cast<int>(i);
    return 0;
}

std::string SetupPanel::ReturnMovQualCode() const {
    const std::string text = ReturnDDCode(MovQualDD.get(), Index(MovQualDD));
    // The option's text begins with its code, padded to two characters.
    if (text.size() < 2)
        return "";
    // A text beginning "7 " gives "7" and one beginning "10" gives "10".
    return Trim(text.substr(0, 2));
}

int SetupPanel::FindMovQualDDValue(const std::string& str) const {
    return FindDDValue(str, MovQualDD.get());
}

// Replaces the options but does not set the selected index; LoadSetup does that afterwards.
void SetupPanel::FillDropDown(engine::ui::Dropdown* DD, const std::vector<std::string>& ListArr) {
    if (!DD)
        return;
    DD->options.clear();
    for (const auto& text : ListArr)
        DD->options.push_back({text});
    DD->RefreshShownValue();
}

void SetupPanel::FillSoundsListDD() {
    std::vector<std::string> names;
    // Without a sounds list the dropdown ends up empty, and entries that are not set are passed
    // over.
    if (MusicPlayer::SLList)
        for (const auto& list : *MusicPlayer::SLList)
            if (auto* l = list.get())
                names.push_back(l->SoundsListName);
    FillDropDown(SoundsListDD.get(), names);
}

std::string SetupPanel::RetSysInfoStr() {
    const auto& i = engine::Device::info();
    auto tf = [](bool b) { return b ? "True" : "False"; };
    // The model opens the text without a label; each later entry starts a new line with its name
    // and value.
    std::string s = i.model;
    auto line = [&](const char* name, const std::string& value) {
        s += fmt::format("\n{} {}", name, value);
    };
    line("deviceName", i.name);
    line("deviceType", i.deviceType);
    line("deviceUniqueIdentifier", ZRF::X::GetdeviceUniqueIdentifier());
    line("graphicsDeviceName", i.graphicsDeviceName);
    line("graphicsDeviceType", i.graphicsDeviceType);
    line("graphicsDeviceVendor", i.graphicsDeviceVendor);
    line("graphicsMemorySize", std::to_string(i.graphicsMemorySize));
    // A fixed text, not read from the device.
    line("graphicsPixelFillrate", "0");
    line("maxTextureSize", std::to_string(i.maxTextureSize));
    line("operatingSystem", i.operatingSystem);
    line("processorCount", std::to_string(i.processorCount));
    line("processorFrequency", std::to_string(i.processorFrequency));
    line("processorType", i.processorType);
    line("supports2DArrayTextures", tf(i.supports2DArrayTextures));
    line("supportsImageEffects", tf(i.supportsImageEffects));
    line("systemMemorySize", std::to_string(i.systemMemorySize));
    return s + "\n";
}

void SetupPanel::SetScreenInfo() {
    auto* label = ScreenDPIInfoTF.get();
    if (!label)
        return;
    // Being a float, dpi makes the divisions below fractional: 1080 pixels at 400 dpi show as 2.7
    // inches.
    const float dpi = engine::Screen::dpi();
    const int w = engine::Screen::width(), h = engine::Screen::height();
    label->text = fmt::format(
        "ScreenDPI {}\nResolution {}\\{}\nSize Inches {}\\{}\\{}\nMinTrackerSize {}", dpi, w, h,
        w / dpi, h / dpi, ZRF::X::ScreenDiameterInches(), ZRF::X::RetCalcMinTrackerSize());
}
