/*
 * Runs the visible opening of the sign-in scene and owns the background colour. SetupSceneButtons
 * is a routine that sets the start colour, closes the iris if needed, shows the title, fades the
 * background, sets up music, then shows the exit element and connecting text before calling its
 * completion handler. That handler is what lets LoginUpdate move on to the connection check.
 * Colour changes go through SetbackGroundColor, which keeps at most one tween alive.
 */
#include "account/login_scene_display.h"

#include "account/login_update.h"
#include "core/app/app.h"
#include "core/boot/connecting_text.h"
#include "core/sound/music_player.h"
#include "core/transitions/iris_transition.h"
#include "engine/core/log.h"
#include "engine/ui/tweens.h"

namespace {

constexpr float kIrisCirclesDelay = 0.1f;
// Longer than the waits that follow it: 0.1 + 0.1 + 0.2 s on a fast start or 0.1 + 0.1 + 0.7 s on
// a slow one, so the completion handler normally runs while the background is still fading.
constexpr double kBackgroundFadeSecs = 1.5;
constexpr double kMusicWait = 0.1;
constexpr double kExitWait = 0.1;
constexpr double kConnectWaitFast = 0.2;
constexpr double kConnectWaitSlow = 0.7;

}  // namespace

// Leaves the exit element hidden until the opening shows it. CT is looked up once here; if there
// is no connecting text by now, the later calls on it do nothing.
void LoginSceneDisplay::Start() {
    if (auto* exit = StartUpExitUIE.get()) {
        exit->InstantShow();
        exit->InstantHide();
    }
    CT = connectingtext::instance.get();
    LGU = engine::FindFirst<LoginUpdate>();
    if (auto* canvas = ConnectionCanvas.get())
        canvas->object()->SetActive(true);
}

engine::Routine LoginSceneDisplay::SetupSceneButtons(VidStartEventHandler CompletionEvent, bool) {
    engine::ui::tween::Init();
    const auto& c = StartBackGroundColor;
    SetbackGroundColor(c.r, c.g, c.b, c.a, 0);
    IrisTransition* iris = IrisTransition::instance.get();
    // A missing iris counts as closed. The result decides both whether the iris must be closed
    // first and how long the last wait is.
    const bool fastStart = !iris || iris->CurrStatus == UIEStatus::Closed;
    if (fastStart) {
        if (auto& show = App::gameServices().TitleShow)
            show();
    } else {
        iris->CloseIrisTransition(true, kIrisCirclesDelay);
        // Gives the iris one frame to begin closing before the title appears.
        co_await engine::NextFrame();
        if (auto& show = App::gameServices().TitleShow)
            show();
    }
    co_await engine::NextFrame();
    const auto& to = BackGroundColor;
    SetbackGroundColor(to.r, to.g, to.b, to.a, kBackgroundFadeSecs);
    co_await engine::NextFrame();
    if (auto* music = MusicPlayer::instance.get())
        music->SetupAudioSources();
    co_await engine::Seconds(kMusicWait);
    ShowStartUpExit(true);
    co_await engine::Seconds(kExitWait);
    if (auto* ct = CT.get())
        ct->ShowConnectText();
    co_await engine::Seconds(fastStart ? kConnectWaitFast : kConnectWaitSlow);
    if (CompletionEvent)
        CompletionEvent();
}

void LoginSceneDisplay::SetConnectingText(const std::string& NewStr) {
    if (auto* ct = CT.get())
        ct->SetConnectingText(NewStr);
}

engine::Color LoginSceneDisplay::BackgroundColor() const {
    if (auto* bg = CamBackground.get())
        return bg->color;
    return StartBackGroundColor;
}

void LoginSceneDisplay::SetbackGroundColor(float r, float g, float b, float a, float duration) {
    engine::ui::Image* bg = CamBackground.get();
    if (!bg)
        return;
    const engine::Color target{r, g, b, a};
    // The running tween is stopped before either branch; otherwise it would go on writing its own
    // colour over the new one.
    backgroundTween_.Kill();
    if (duration <= 0) {
        bg->color = target;
        return;
    }
    // Getter and setter reach the image through a Ref, so a tween step after the image has gone
    // reads a default colour and writes nothing.
    engine::Ref<engine::ui::Image> image(bg);
    backgroundTween_ =
        engine::ui::tween::ColorTo([image] { return image ? image->color : engine::Color{}; },
                                   [image](engine::Color col) {
                                       if (auto* i = image.get())
                                           i->color = col;
                                   },
                                   target, duration);
    backgroundTween_.SetLink(bg->object());
}

void LoginSceneDisplay::SetbackGroundBCR(const BaseColorRange& n, float duration) {
    // Only the Light end of the range is used.
    SetbackGroundColor(n.Light.r, n.Light.g, n.Light.b, n.Light.a, duration);
}

void LoginSceneDisplay::StartLoginMenu(LoginMenuType, bool) {
    engine::Log::Error("NO BE HERE!!!");
}

void LoginSceneDisplay::ShowStartUpExit(bool show) {
    if (auto* exit = StartUpExitUIE.get()) {
        if (show)
            exit->Show();
        else
            exit->Hide();
    }
}
