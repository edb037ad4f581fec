/*
 * Runs the boot scene from its load to the hand-over to the sign-in scene, along with the start-up
 * check that lives in the same scene. The fixture serves the check's marker file from a local web
 * store and registers the boot scene, while the sign-in scene is left to the test that needs it.
 * Boot loads the scene and finds both components; after that the tests advance frames and follow
 * the iris, the circles, the scene load and the check's result.
 */
#include "core/boot/bootup_scene.h"

#include "core/app/app.h"
#include "core/boot/bootup_scene_builder.h"
#include "core/boot/check_start_up_config.h"
#include "core/boot/connecting_text.h"
#include "core/settings/content_store_address.h"
#include "core/transitions/iris_transition.h"
#include "core/transitions/logo_circles.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/net/testing/local_web_store.h"
#include "engine/ui/testing.h"
#include "tests/core/boot/overlay_test_env.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using overlay_test::AwaitTransfer;
using overlay_test::WriteFile;
namespace uit = engine::ui::testing;

class BootupSceneTest : public overlay_test::OverlayTest {
  protected:
    // The harness h belongs to the base class and is therefore ready before the store asks it for
    // a folder.
    BootupSceneTest() : store(h.dataDir() / "store") {
        CheckStartUpConfig::RunTest = true;
        ContentStoreAddress::ContentRoot = store.Url("");
        // Starting with no registrations means the sign-in scene is unknown unless a test adds it.
        // The test of the missing scene depends on that.
        engine::Scenes::ClearRegistrations();
        h.Register(kBootupSceneName, BuildBootupScene);
    }
    ~BootupSceneTest() override {
        engine::Scenes::ClearRegistrations();
        CheckStartUpConfig::RunTest = true;
        ContentStoreAddress::ResetClassState();
    }

    // A stand-in for the sign-in scene, which only has to exist.
    void RegisterSignIn() {
        h.Register(BootupScene::kNextSceneName,
                   [](engine::Scene&) { engine::Object::Create("LoginUpdate"); });
    }

    // Looks both components up again after each load, since those of an earlier boot scene are
    // replaced. A pointer is null when the scene lacks the component.
    void Boot() {
        h.LoadScene(kBootupSceneName);
        boot = engine::FindFirst<BootupScene>();
        check = engine::FindFirst<CheckStartUpConfig>();
    }

    // Lets the check's request come back, then runs frames until the check has a result.
    std::optional<int> CheckResult() {
        // The transfer has to finish first, as running frames alone does not bring the answer.
        // With no check or no finished transfer the result is empty, which equals no number and so
        // fails the caller's comparison.
        if (!check || !AwaitTransfer(check->Request()))
            return std::nullopt;
        h.RunUntil([this] { return check->LastResult.has_value(); }, 1.0);
        return check->LastResult;
    }

    engine::testing::LocalWebStore store;
    BootupScene* boot = nullptr;
    CheckStartUpConfig* check = nullptr;
};

TEST_F(BootupSceneTest, ShowsTheCirclesClosesTheIrisAndThenLoadsTheSignInScene) {
    WriteFile(store.Root() / "hello.txt", "hello");
    RegisterSignIn();
    Boot();
    ASSERT_NE(boot, nullptr);
    ASSERT_TRUE(IrisTransition::instance);
    ASSERT_TRUE(LogoCircles::instance);
    ASSERT_TRUE(connectingtext::instance);
    // These pointers are kept to show at the end that the overlays are still the same objects, not
    // new ones made by the next scene.
    IrisTransition* iris = IrisTransition::instance.get();
    LogoCircles* circles = LogoCircles::instance.get();

    // The routine waits one frame, then hands the camera over and starts both animations.
    EXPECT_TRUE(boot->Initialised);
    EXPECT_FALSE(log.Contains("Start BootScene", engine::LogLevel::Info));
    h.RunFrames(1);
    EXPECT_TRUE(log.Contains("Start BootScene", engine::LogLevel::Info));
    engine::Object* camera = uit::Find("Main Camera");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(boot->MainCamera, camera);
    EXPECT_EQ(connectingtext::instance->CanvasCamera(), camera);
    EXPECT_EQ(iris->WorldCamera, camera);
    EXPECT_TRUE(iris->object()->activeSelf());
    EXPECT_EQ(iris->CurrStatus, UIEStatus::Closing);
    EXPECT_EQ(circles->CircleUIEStatus, UIEStatus::Opening);
    EXPECT_TRUE(circles->ShowPending());  // the circles wait 0.2 s
    EXPECT_FALSE(connectingtext::instance->ShowingText);

    // Both animations are measured from this moment: the circles appear after 0.2 s and the iris
    // is closed after 0.4 s.
    const double closingFrom = engine::Time::time();
    ASSERT_TRUE(h.RunUntil([&] { return !circles->ShowPending(); }, 1.0));
    // The tolerance leaves room for time moving on in whole frames.
    EXPECT_NEAR(engine::Time::time() - closingFrom, 0.2, 0.051);
    // At 0.2 s the iris is only halfway through its 0.4 s, so the circles come up while it is
    // still closing.
    EXPECT_EQ(iris->CurrStatus, UIEStatus::Closing);

    // The iris closes in 0.4 s; the sign-in scene is asked for at once and loads next frame.
    ASSERT_TRUE(h.RunUntil([&] { return iris->CurrStatus == UIEStatus::Closed; }, 1.0));
    EXPECT_NEAR(engine::Time::time() - closingFrom, 0.4, 0.051);
    ASSERT_NE(boot->LastLoad(), nullptr);
    EXPECT_EQ(boot->LastLoad()->sceneName, BootupScene::kNextSceneName);
    ASSERT_TRUE(
        h.RunUntil([] { return engine::Scenes::IsLoaded(BootupScene::kNextSceneName); }, 0.2));
    // The sign-in scene replaces the boot scene, so boot and check are not used after this point.
    EXPECT_FALSE(engine::Scenes::IsLoaded(kBootupSceneName));
    // The overlays stay for the sign-in scene: iris closed, circles up once their show ends.
    h.RunFor(0.3);
    EXPECT_EQ(IrisTransition::instance.get(), iris);
    EXPECT_EQ(iris->CurrStatus, UIEStatus::Closed);
    EXPECT_EQ(LogoCircles::instance.get(), circles);
    EXPECT_EQ(circles->CircleUIEStatus, UIEStatus::Closed);
    EXPECT_TRUE(connectingtext::instance);
    EXPECT_EQ(connectingtext::instance->CanvasCamera(), nullptr);  // that camera has gone
    // The message belongs to a failed load and must not turn up when the load succeeds.
    EXPECT_EQ(uit::Find("BootMessage", true), nullptr);
}

TEST_F(BootupSceneTest, AMissingSignInSceneIsReportedAndTheProgramGoesOn) {
    Boot();
    // LastLoad is null until the iris has closed and the load is requested, so it is tested before
    // isDone is read.
    ASSERT_TRUE(h.RunUntil([this] { return boot->LastLoad() && boot->LastLoad()->isDone; }, 2.0));
    // One more frame lets the boot routine see the failed load and put up its message.
    h.RunFrames(1);
    EXPECT_TRUE(boot->LastLoad()->failed);
    EXPECT_TRUE(log.Contains("Initial Login", engine::LogLevel::Error));
    auto* message = uit::Find("BootMessage");
    ASSERT_NE(message, nullptr);
    EXPECT_NE(uit::TextOf("BootMessage").find("'Initial Login'"), std::string::npos);
    // Being in the scene is not enough; the message must really be drawn although the iris is
    // closed.
    EXPECT_FALSE(uit::Drawn("BootMessage").empty());
    // Still running, still in the boot scene, behind the closed iris.
    EXPECT_TRUE(h.RunFor(2));
    EXPECT_TRUE(engine::Scenes::IsLoaded(kBootupSceneName));
    EXPECT_EQ(IrisTransition::instance->CurrStatus, UIEStatus::Closed);
}

TEST_F(BootupSceneTest, TheStartUpCheckOfTheBootSceneSetsTheFirstStartLogin) {
    struct Case {
        const char* name;
        const char* marker;
        bool noLength;
        int status;
        int result;
        LoginTypeEnum login;
        bool silent;
    };
    // "hello!" has 6 bytes, which gives the result 6 and a silent Google login. Without a length
    // the result is -1 and Google is chosen but not silently. The 404 gives -3 and the device
    // login.
    const Case cases[] = {
        {"a length", "hello!", false, 0, 6, LoginTypeEnum::Google, true},
        {"no length header", "hi", true, 0, -1, LoginTypeEnum::Google, false},
        {"an error status", "hi", false, 404, -3, LoginTypeEnum::Device, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The chosen login sits in App's settings, so a case would otherwise start with the choice
        // of the one before.
        App::ResetClassState();
        store.ResetSwitches();
        WriteFile(store.Root() / "hello.txt", c.marker);
        store.SetNoContentLength(c.noLength);
        store.SetStatus(c.status);
        // No sign-in scene is registered here, so the boot scene and its check are still there
        // when the answer arrives.
        Boot();
        ASSERT_NE(check, nullptr);
        EXPECT_EQ(CheckResult(), c.result);
        EXPECT_EQ(App::CSI->DefAndroidStartupLogin, c.login);
        EXPECT_EQ(App::CSI->DefGoogleInLoginSilent, c.silent);
    }
}

TEST_F(BootupSceneTest, TheStartUpCheckGivesUpAfterThirtySeconds) {
    WriteFile(store.Root() / "hello.txt", "hello!");
    store.SetHang(true);
    Boot();  // no sign-in scene: the boot scene, and its check, stay
    // The store must have received the request before time is moved on, so that the wait measured
    // is the one for the answer.
    ASSERT_TRUE(overlay_test::SpinUntil([this] { return store.RequestCount("hello.txt") > 0; }));
    h.RunFor(29.5);
    EXPECT_FALSE(check->LastResult.has_value());
    // Together with the 29.5 s above this allows the limit to fall between 29.5 s and 30.5 s.
    ASSERT_TRUE(h.RunUntil([this] { return check->LastResult.has_value(); }, 1.0));
    EXPECT_EQ(check->LastResult, CheckStartUpConfig::kTimedOut);
    EXPECT_EQ(App::CSI->DefAndroidStartupLogin, LoginTypeEnum::Device);
    EXPECT_TRUE(log.Contains("CheckStartUpConfigExists end res -2", engine::LogLevel::Warning));
}

}  // namespace
