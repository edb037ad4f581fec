#include "moszel/mz_menu_control.h"

#include "core/app/app.h"
#include "core/services/moszel_services.h"
#include "core/settings/current_settings.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "play/draw_objects.h"

#include <cmath>
#include <numbers>

void MZMenuControl::ShowMainMenu(bool ShowVideoControls) {
    if (MenuPanel)
        MenuPanel->SetActive(true);
    if (VideoControlerUI)
        VideoControlerUI->SetActive(ShowVideoControls);
}

void MZMenuControl::ShowWellDone(bool enable) {
    engine::ui::Label* text = welldonetext.get();
    if (!text)
        return;
    text->SetEnabled(enable);
    text->object()->SetActive(enable);
    text->text = App::CSI->WellDonetext;
}

void MZMenuControl::WellDoneAnimate() {
    engine::ui::Label* text = welldonetext.get();
    if (!text)
        return;
    const double t = engine::Time::time();
    const float s = static_cast<float>(0.7 + 0.3 * std::sin(2 * std::numbers::pi * t));
    text->object()->transform.localScale.x = s;
    text->object()->transform.localScale.y = s;
}

void MZMenuControl::MainMenuFromMoszel() {
    DrawObjects::OverrideVideoRes = {0, 0};
    DrawObjects::VideoFillScreen = false;
    if (auto* main = engine::FindFirst<MoszelMain>())
        main->ExitApp();
}

void MZMenuControl::SwitchToCameraDefault() {
    engine::Log::Warning("the video-grid game has no camera source");
}
