/*
 * Fills the information screen from the app's shared state: hints, score, greeting, version and
 * the optional help panels. Init sets everything once, while Update repeats only the hints, whose
 * countdown changes as time passes. Labels and panels that are not bound are skipped, so a scene
 * may leave some out.
 */
#include "menu/info_panel.h"

#include "core/app/app.h"
#include "core/db/db_access.h"
#include "core/player/level_states.h"
#include "core/player/user_login.h"
#include "core/player/user_settings.h"
#include "core/settings/login_type_name.h"
#include "core/zrf/zrf_device.h"
#include "core/zrf/zrf_options.h"
#include "menu/menu_scene_display.h"

#include <algorithm>
#include <cctype>
#include <chrono>

namespace {

// Switches the component's whole object, so its children go with it.
void Show(engine::Component* c, bool show) {
    if (c)
        c->object()->SetActive(show);
}

void SetText(const engine::Ref<engine::ui::Label>& label, std::string text) {
    if (auto* l = label.get())
        l->text = std::move(text);
}

// False when nobody is logged in, whereas Loginsymbol treats that case as a device login.
bool IsDeviceLogin() {
    return App::CurrentUserLogin && App::CurrentUserLogin->LoginType == LoginTypeEnum::Device;
}

// An empty string counts as blank too, since all_of is true for no characters. The unsigned char
// parameter matters: std::isspace is undefined for negative values, which UTF-8 bytes can be in a
// plain char.
bool Blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

void InfoPanel::Start() {
    if (!SD)
        SD = engine::FindFirst<MenuSceneDisplay>();
}

void InfoPanel::Update() {
    auto* sd = SD.get();
    if (sd && sd->CurentScreen == SDScreenList::Information && object()->activeInHierarchy())
        SetHints();
}

void InfoPanel::Init() {
    SetHints();
    SetScore();
    SetHelloPanel();
    SetText(VersionNo_Status, "Version: " + ZRF::X::BuildVersion() + "." + Loginsymbol());
    Show(GoogleLogin.get(), IsDeviceLogin());
    Show(AccountLogin.get(), false);
    // App::CSI must be set before Init runs; the login and the scores may be missing.
    const auto& csi = *App::CSI;
    Show(LightsPanel.get(), csi.ShowLightsOnOff);
    Show(SngMagPanel.get(), !csi.DisableSngClckMag);
    Show(MagGlassPanel.get(), csi.ShowMagGlassClick);
    Show(ZoomPinchPanel.get(), csi.ShowZoomPinchInfoButton);
}

void InfoPanel::SetHints() {
    const auto us = App::US;
    if (!us)
        return;
    // Runs before the count is read, so the labels show the state it leaves behind.
    us->UpdateUserHints();
    const bool infinite = ZRF::X::IsInfinHintsUserSelected();
    // An unlimited choice wins over a count of 0; the countdown appears only when the count is 0
    // and hints are limited.
    if (us->HintsLefts != 0 || infinite) {
        SetText(HintsLeft_Title, "Hints Left:");
        SetText(HintsLeft_Status, infinite ? "Infinite" : std::to_string(us->HintsLefts));
    } else {
        SetText(HintsLeft_Title, "More hints in ");
        SetText(HintsLeft_Status, TimeLeft(us->TimeTillMoreHints()));
    }
}

void InfoPanel::SetScore() {
    const auto scores = App::UserLevelScores;
    SetText(Score_Status, std::to_string(scores ? scores->CalcPS(false) : 0));
}

void InfoPanel::SetHelloPanel() {
    const auto login = App::CurrentUserLogin;
    const std::string display = login ? login->DisplayName : std::string();
    // A device login without a name of its own gets no greeting, and the placeholder "DEVICE"
    // counts as no name.
    if (IsDeviceLogin() && (display == "DEVICE" || display.empty())) {
        Show(HelloPanel.get(), false);
        return;
    }
    Show(HelloPanel.get(), true);
    std::string name = display;
    // Only a game login falls back to its user name; other logins with a blank display name keep
    // it blank.
    if (Blank(name) && login && login->LoginType == LoginTypeEnum::Game)
        name = login->UserName;
    std::string suffix;
    if (App::CSI->DevMode) {
        auto* db = App::dbAccess();
        // In developer mode a "?" before the dash marks a database that is missing or not
        // connected.
        suffix = std::string(db && db->DBConnected() ? "" : "?") + "-" + Loginsymbol();
    }
    SetText(UserName_Title, name + " " + suffix);
}

std::string InfoPanel::Loginsymbol() {
    const LoginTypeEnum type =
        App::CurrentUserLogin ? App::CurrentUserLogin->LoginType : LoginTypeEnum::Device;
    // substr copes with a name shorter than two letters and returns what there is.
    std::string code = LoginTypeName(type).substr(0, 2);
    for (char& c : code)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return code;
}

std::string InfoPanel::TimeLeft(engine::Clock::time_point::duration ts) {
    using namespace std::chrono;
    // An overdue refill reads as no time left.
    const auto total =
        duration_cast<seconds>(std::max(ts, engine::Clock::time_point::duration::zero()));
    // The type is written in full because the variable of the same name already hides it within
    // its own initialiser.
    const auto hours = duration_cast<std::chrono::hours>(total);
    const long long minutesPart = duration_cast<minutes>(total - hours).count();
    // Whole days, rounded down: 71 hours read "2 Days", while 47 hours 59 minutes still read "47
    // Hours 59 Minutes".
    if (hours.count() >= 48)
        return std::to_string(hours.count() / 24) + " Days";
    // Seconds appear only below one hour: 754 seconds give 12 minutes and 754 - 720 = 34 seconds,
    // on two lines.
    if (total < minutes(60)) {
        const long long secondsPart = (total - duration_cast<minutes>(total)).count();
        return std::to_string(minutesPart) + " Minutes \n" + std::to_string(secondsPart) +
               " Seconds";
    }
    return std::to_string(hours.count()) + " Hours " + std::to_string(minutesPart) + " Minutes";
}

void InfoPanel::OpenZarvoWebsite() {
    App::OpenWebsite(App::CSI->ZarvoWebUrl);
}

void InfoPanel::OpenZarvoFacebook() {
    App::OpenWebsite(App::CSI->ZarvoFBUrl);
}

void InfoPanel::OpenDataPrivacyWebsite() {
    App::OpenDataPrivacyWebsite();
}

void InfoPanel::ShowGDPRStatement() {
    App::ShowGDPRStatement();
}
