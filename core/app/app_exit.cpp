// App: leaving the application in order, once: the closing advert, the game-end event and
// totals, the closing sound, the cache check, the fade and the quit (or, in a browser, the
// end page).
#include "core/app/app.h"
#include "core/sound/music_player.h"
#include "engine/core/application.h"
#include "engine/core/device.h"
#include "engine/core/log.h"

namespace {

// The closing sound's fade: always the short wait, and the long one unless fades are fast.
constexpr double kCloseShortWait = 0.1;
constexpr double kCloseFadeWait = 1.0;
// Time for an opened page to reach the system before the program goes.
constexpr double kPageOpenWait = 0.1;
// The waits of leaving run on real time: a game paused with its time scale at 0 still
// closes.

}  // namespace

void App::ExitApplication(float Pause, bool OpenAppStore) {
    Instance().ExitAppl(Pause, OpenAppStore);
}

void App::ExitAppl(float Pause, bool OpenAppStore) {
    App& runner = Instance();
    runner.StartRoutine(runner.ienumExitAppWithPause(Pause, OpenAppStore));
}

engine::Routine App::ienumExitAppWithPause(float Pause, bool OpenAppStore) {
    if (Pause != 0)
        co_await engine::RealSeconds(Pause);
    ExitApplicationFinal(OpenAppStore);
}

void App::ExitApplicationFinal(bool OpenAppStore) {
    if (ExitingApplication)
        return;
    engine::Log::Info("ExitGameButton");
    ExitingApplication = true;
    auto close = [OpenAppStore] {
        App& runner = Instance();
        runner.StartRoutine(runner.CloseGame(false));
        if (OpenAppStore)
            App::OpenAppStore();
    };
    ShowEndAdvertThen(close);
}

void App::ShowEndAdvertThen(std::function<void()> then) {
    if (auto& advert = signInServices().ShowEndVideo) {
        advert(std::move(then));
    } else {
        engine::Log::Info("ExitGameButton: no closing advert in this build");
        then();
    }
}

engine::Routine App::CloseGame(bool OpenAppStore) {
    if (auto& send = signInServices().CreateAndSendGameStartEndEventLog)
        send(false);
    UpDateUserDataRunningTotalsAndSaveIfChanged();
    MusicPlayer::PlayGameMusic("AppEnd");
    if (auto& check = gameServices().ClearCacheCheck)
        check();
    if (ResetDeviceOnExit)
        ResetDevice();

    co_await engine::RealSeconds(kCloseShortWait);
    if (!CSI->FastFade)
        co_await engine::RealSeconds(kCloseFadeWait);

    const bool browser = engine::Device::isWebPlayer();
    if (browser && !OpenAppStore) {
        OpenWebGLEnd();
        co_await engine::RealSeconds(kPageOpenWait);
    }
    if (OpenAppStore) {
        App::OpenAppStore();
        co_await engine::RealSeconds(kPageOpenWait);
    }
    if (browser)
        co_return;
    engine::Log::Info("CloseGame: quitting");
    // The desktop players end their own process too: the quit cannot be refused there.
    const auto platform = engine::Device::platform();
    if (platform == engine::RuntimePlatform::WindowsPlayer ||
        platform == engine::RuntimePlatform::OSXPlayer)
        engine::Application::ForceQuit(0);
    else
        engine::Application::Quit(0);
}
