// Leaving the application on the virtual clock: one exit however often it is asked for, the
// closing routine's sound, totals and cache check, the fade before the quit, the store and
// end pages, and the quit itself, which always goes through engine::Application.
#include "core/dialogs/dialog_app_calls.h"
#include "core/sound/music_player.h"
#include "core/sound/sounds_list.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/device.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/cases.h"
#include "tests/core/app/app_flow_test_env.h"
#include "tests/support/recording_db_access.h"

#include <algorithm>
#include <cmath>

namespace {

using ::engine::testing::PrintTo;

using appflow::AppFlowTest;

// Fixture for the exit tests: a recording database, a sound player with a closing clip, and
// helpers that run frames until the quit or count sounds and opened pages. Time moves only when a
// test runs frames, so the checks straight after a call see what the routine does before its first
// wait.
class ExitTest : public AppFlowTest {
  protected:
    void SetUp() override {
        AppFlowTest::SetUp();
        db.Register();
        // The sound player as the game builds it: a music and an effect source, the list.
        for (const char* name : {"Music", "Fx1"}) {
            auto* source = engine::Object::Create(name);
            source->SetTag("AudioSource");
            source->AddComponent<engine::AudioSource>();
        }
        auto* player = engine::Object::Create("Player");
        auto* list = player->AddComponent<SoundsList>();
        // The clip's name is what the helpers below search for in the recorded sounds.
        list->AppEnd = engine::AudioClip::FromSamples("AppEnd", std::vector<float>(100), 1000);
        h.AddAndWake<MusicPlayer>(player);
        // Drops whatever was recorded while the player was set up, so the tests count only the
        // sounds of the exit.
        engine::audio::Recorder()->Clear();
    }

    // Frames until the program quits (or the bound); the real time of the quit request.
    double RunUntilQuit(double bound = 5) {
        // The bound is measured from this call, not from the exit request. The time is returned
        // even when the bound runs out, so a caller has to check isQuitting before using it as the
        // time of the quit.
        const double start = engine::Time::realtimeSinceStartup();
        while (!engine::Application::isQuitting() &&
               engine::Time::realtimeSinceStartup() - start < bound)
            h.RunFrames(1);
        return engine::Time::realtimeSinceStartup();
    }
    // Game time of the closing sound; negative when it did not play.
    double ClosingSoundTime() const {
        // Returns the first match, so a repeated sound does not show here; ClosingSounds counts
        // the repeats.
        for (const auto& e : engine::audio::Recorder()->Events(engine::AudioAction::Play))
            if (e.clip == "AppEnd")
                return e.time;
        return -1;
    }
    int ClosingSounds() const {
        auto plays = engine::audio::Recorder()->Events(engine::AudioAction::Play);
        return static_cast<int>(std::count_if(plays.begin(), plays.end(),
                                              [](const auto& e) { return e.clip == "AppEnd"; }));
    }
    static int Opened(const std::string& url) {
        // The list holds each opening, not each distinct address, so a page opened twice counts as
        // 2.
        const auto& urls = engine::Application::openedUrls();
        return static_cast<int>(std::count(urls.begin(), urls.end(), url));
    }

    RecordingDbAccess db;
};

TEST_F(ExitTest, TwoExitRequestsCloseTheApplicationOnce) {
    engine::testing::LogCapture log;
    App::ExitApplication(0, false);
    App::ExitApplication(0, false);
    // ExitAppl is also called directly, to show that the once-only rule does not depend on
    // entering through ExitApplication.
    App::Instance().ExitAppl();
    EXPECT_TRUE(App::ExitingApplication);
    EXPECT_EQ(endVideos, 1) << "the second request shows no advert";
    EXPECT_EQ(gameEvents, std::vector<bool>{false}) << "one closing routine: one game-end event";
    EXPECT_EQ(cacheChecks, 1);
    // An exact count, since the log line too must not be repeated by the later requests.
    EXPECT_EQ(log.CountExactly("ExitGameButton"), 1);
    RunUntilQuit();
    EXPECT_TRUE(engine::Application::isQuitting());
    EXPECT_EQ(ClosingSounds(), 1);
}

TEST_F(ExitTest, TheClosingRoutineWaitsForTheClosingAdvertToEnd) {
    std::function<void()> advertEnded;
    // The replaced service keeps the callback and does not call it, so the advert goes on until
    // the test ends it. The lambda refers to a local variable and must not be called after this
    // test.
    App::signInServices().ShowEndVideo = [&](std::function<void()> closed) {
        advertEnded = std::move(closed);
    };
    App::ExitApplication(0, false);
    // Calling an empty std::function throws, so the test stops here if the exit never asked for
    // the advert.
    ASSERT_TRUE(advertEnded);
    // Far longer than the slowest exit wait of 1.1 s, so an exit that ignored the advert would
    // have quit by now.
    h.RunFor(30);  // the advert plays
    EXPECT_FALSE(engine::Application::isQuitting());
    EXPECT_EQ(ClosingSounds(), 0);
    EXPECT_TRUE(gameEvents.empty()) << "the game-end record waits for the advert too";
    advertEnded();
    RunUntilQuit();
    EXPECT_TRUE(engine::Application::isQuitting());
    EXPECT_EQ(ClosingSounds(), 1);
}

TEST_F(ExitTest, WithoutAnAdvertServiceTheExitSaysSoAndCloses) {
    engine::testing::LogCapture log;
    // With no service there is nobody to call back, so the exit has to go on by itself or the
    // program would never close.
    App::signInServices().ShowEndVideo = nullptr;
    App::ExitApplication(0, false);
    EXPECT_TRUE(log.Contains("no closing advert"));
    RunUntilQuit();
    EXPECT_TRUE(engine::Application::isQuitting());
    EXPECT_EQ(ClosingSounds(), 1);
}

// A quit ends the engine's run, so each case of a quit gets a run of its own.
struct QuitTiming {
    const char* name;
    engine::RuntimePlatform platform;
    bool fastFade;
    // 0.1 s with the fast fade and 1.1 s without it; the Android and desktop rows share the longer
    // value, so the platform makes no difference here.
    double after;  // seconds from the closing sound to the quit
};
// Joins the exit fixture with GoogleTest's parameter interface, which provides GetParam.
class QuitTimingTest : public ExitTest, public ::testing::WithParamInterface<QuitTiming> {};

TEST_P(QuitTimingTest, TheQuitFollowsTheClosingSoundAfterTheFade) {
    const auto& c = GetParam();
    engine::Device::mutableInfo().platform = c.platform;
    App::CSI->FastFade = c.fastFade;
    const double start = engine::Time::realtimeSinceStartup();
    App::ExitApplication(0, false);
    // Read before any frame has run, so a sound that started only after a wait would give -1 and
    // fail.
    const double sound = ClosingSoundTime();
    ASSERT_GE(sound, 0);
    EXPECT_NEAR(sound, engine::Time::time(), 1e-9) << "the sound at once";
    // Stops 0.06 s early, a little more than one step. For 1.1 s that is 1.04 s, and even rounded
    // up to whole steps of 0.05 s it gives 1.05 s, still before the quit.
    h.RunFor(c.after - 0.06);
    EXPECT_FALSE(engine::Application::isQuitting());
    const double quit = RunUntilQuit();
    ASSERT_TRUE(engine::Application::isQuitting());
    // The wait ends on the first frame at or after its end: within one step of 0.05 s.
    EXPECT_GE(quit - start, c.after - 1e-9);
    // For a wait of 1.1 s the quit must fall from 1.1 s up to, but not including, 1.15 s. The 1e-9
    // allows for rounding in the summed steps.
    EXPECT_LT(quit - start, c.after + 0.05 - 1e-9);
    EXPECT_TRUE(engine::Application::openedUrls().empty());
}

// The last argument names each instance; GoogleTest accepts only letters, digits and underscores
// there, and no duplicates.
INSTANTIATE_TEST_SUITE_P(
    Platforms, QuitTimingTest,
    ::testing::Values(QuitTiming{"AndroidFastFade", engine::RuntimePlatform::Android, true, 0.1},
                      QuitTiming{"Android", engine::RuntimePlatform::Android, false, 1.1},
                      QuitTiming{"Desktop", engine::RuntimePlatform::LinuxPlayer, false, 1.1}),
    ::engine::testing::CaseName());

TEST_F(ExitTest, APauseDelaysTheWholeExit) {
    App::CSI->FastFade = true;
    App::ExitApplication(0.5f, false);
    // The pause is 0.5 s, checked at 0.4 s and at 0.55 s. Until it is over, neither the exiting
    // flag nor the advert has started.
    h.RunFor(0.4);
    EXPECT_FALSE(App::ExitingApplication);
    EXPECT_EQ(endVideos, 0);
    h.RunFor(0.15);
    EXPECT_TRUE(App::ExitingApplication);
    EXPECT_EQ(endVideos, 1);
}

TEST_F(ExitTest, TheStorePageOpensAtOnceAndTheClosingRoutineOpensNoSecond) {
    const std::string store = App::CSI->ZarvoGoogleAppStoreURL;
    // The request opens the page itself. CloseGame can open it as well, as the next test shows, so
    // the count is taken again after the quit to rule out a second opening.
    App::ExitApplication(0, true);
    EXPECT_EQ(Opened(store), 1);
    RunUntilQuit();
    EXPECT_TRUE(engine::Application::isQuitting());
    EXPECT_EQ(Opened(store), 1);
    EXPECT_EQ(Opened(App::CSI->WebGLEnd), 0);
}

TEST_F(ExitTest, CloseGameOnItsOwnOpensTheStoreAfterTheFade) {
    App::CSI->FastFade = true;
    const std::string store = App::CSI->ZarvoGoogleAppStoreURL;
    // Started directly, without ExitApplication, so the routine must open the store page itself,
    // once the fast fade of 0.1 s is over.
    App::Instance().StartRoutine(App::Instance().CloseGame(true));
    EXPECT_EQ(Opened(store), 0);
    EXPECT_EQ(gameEvents, std::vector<bool>{false});
    EXPECT_EQ(endVideos, 0) << "the advert belongs to the exit request";
    h.RunFor(0.1);
    EXPECT_EQ(Opened(store), 1);
    RunUntilQuit();
    EXPECT_TRUE(engine::Application::isQuitting());
}

TEST_F(ExitTest, InTheBrowserTheEndPageOpensAndTheProgramStays) {
    // The store page takes the place of the end page, so each case opens exactly one of them.
    struct Case {
        bool store;
        int endPages, storePages;
    };
    for (const Case c : {Case{false, 1, 0}, Case{true, 0, 1}}) {
        // Forgets the pages opened by the previous case; otherwise the end page of the first would
        // be counted in the second, which expects none.
        engine::Application::Reset();
        engine::Device::mutableInfo().platform = engine::RuntimePlatform::WebGLPlayer;
        App::Instance().StartRoutine(App::Instance().CloseGame(c.store));
        h.RunFor(2);
        EXPECT_FALSE(engine::Application::isQuitting()) << "a browser page is never quit";
        EXPECT_EQ(Opened(App::CSI->WebGLEnd), c.endPages);
        EXPECT_EQ(Opened(App::CSI->ZarvoGoogleAppStoreURL), c.storePages);
    }
}

struct RefusedQuit {
    const char* name;
    engine::RuntimePlatform platform;
    // Whether the program ends although a handler refuses. Windows and macOS do; Linux and Android
    // respect the refusal.
    bool quits;
};
class RefusedQuitTest : public ExitTest, public ::testing::WithParamInterface<RefusedQuit> {};

TEST_P(RefusedQuitTest, TheDesktopPlayersQuitEvenWhenAQuitIsRefused) {
    const auto& c = GetParam();
    // A handler that returns false refuses each ordinary quit request. The token is needed to
    // remove it again, as the handlers belong to the engine and not to the test.
    auto token = engine::Application::AddWantsToQuit([] { return false; });
    engine::Device::mutableInfo().platform = c.platform;
    App::CSI->FastFade = true;
    App::Instance().StartRoutine(App::Instance().CloseGame(false));
    // Well past the fast fade of 0.1 s, so a program still running was held by the refusal and not
    // by the wait.
    h.RunFor(0.3);
    EXPECT_EQ(engine::Application::isQuitting(), c.quits);
    engine::Application::RemoveWantsToQuit(token);
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, RefusedQuitTest,
    ::testing::Values(RefusedQuit{"Windows", engine::RuntimePlatform::WindowsPlayer, true},
                      RefusedQuit{"MacOS", engine::RuntimePlatform::OSXPlayer, true},
                      RefusedQuit{"Linux", engine::RuntimePlatform::LinuxPlayer, false},
                      RefusedQuit{"Android", engine::RuntimePlatform::Android, false}),
    ::engine::testing::CaseName());

TEST_F(ExitTest, TheClosingRoutineCommitsPendingTotals) {
    struct Case {
        bool updated;
        int comms;
        std::size_t commits;
    };
    // The same rule as for the conditional commit: neither the flag nor a call count gives no
    // commit, and either one alone gives one.
    for (const Case c : {Case{false, 0, 0}, Case{true, 0, 1}, Case{false, 2, 1}}) {
        db.Clear();
        db.answers.CommsCount = c.comms;
        App::UDIA->Updated(c.updated);
        App::Instance().StartRoutine(App::Instance().CloseGame(false));
        // No frame has run yet, so the totals are committed before the routine's first wait and do
        // not depend on the fade finishing.
        EXPECT_EQ(db.CallsTo("IncrementUserDataTotals").size(), c.commits);
        // Stops the routine before it reaches the quit, which would end the engine's run for the
        // remaining cases.
        App::Instance().StopAllRoutines();
    }
}

TEST_F(ExitTest, ResetOnExitClearsTheDeviceAtTheClose) {
    engine::Prefs::SetString("FirstRun", "NO");
    App::ExitApplication(0, false);
    EXPECT_TRUE(engine::Prefs::HasKey("FirstRun")) << "not asked for";
    EXPECT_EQ(videoFolderCleared, 0);

    engine::Application::Reset();
    // An exit already under way swallows further requests, so the flag has to be lowered for the
    // second one to count.
    App::ExitingApplication = false;
    App::ResetDeviceOnExit = true;
    App::ExitApplication(0, false);
    // The reset has happened before any frame runs, ahead of the fade.
    EXPECT_FALSE(engine::Prefs::HasKey("FirstRun"));
    EXPECT_EQ(videoFolderCleared, 1);
}

TEST_F(ExitTest, TheDialogsExitAndRetriesReachApp) {
    // The calls go to App again.
    DialogAppCalls::ReLogin = nullptr;
    DialogAppCalls::ExitApplication = nullptr;
    DialogAppCalls::ResetGameTimes = nullptr;
    // Dropped first, so that a non-null pointer afterwards proves that the call created it again.
    App::GL.reset();
    App::LastGameExitStatus = GMExitStatus::LoadError;
    DialogAppCalls::CallResetGameTimes();
    EXPECT_NE(App::GL, nullptr);
    EXPECT_EQ(App::LastGameExitStatus, GMExitStatus::Unknown);

    // The two flags differ on purpose: if they were mixed up on the way, ClearUserData would
    // arrive as true.
    DialogAppCalls::CallReLogin(std::make_shared<UserLogin>(), LoginMenuType::LoginError, true,
                                false);
    ASSERT_NE(App::ReLoginDetails, nullptr);
    EXPECT_EQ(App::ReLoginDetails->LoginType, LoginMenuType::LoginError);
    EXPECT_FALSE(App::ReLoginDetails->ClearUserData);

    DialogAppCalls::CallExitApplication(0, false);
    EXPECT_TRUE(App::ExitingApplication);
    EXPECT_EQ(endVideos, 1);
}

}  // namespace
