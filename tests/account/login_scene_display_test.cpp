// The sign-in scene's opening: the order of its steps and when it hands over, from a closed
// iris (the boot scene's) and from an open one.
#include "account/login_scene_display.h"
#include "core/transitions/iris_transition.h"
#include "engine/core/time.h"
#include "sign_in_test_env.h"

namespace {

using namespace signin_test;

// Open() forces the iris into a chosen state, loads the scene with its LoginUpdate disabled, and
// runs the display's routine until its callback fires. The title hook and that callback record
// frames and times in the fixture's fields, which the two timing tests compare with the start. The
// last test skips Open() and loads the registered sign-in scene with its controller left enabled.
class LoginSceneDisplayTest : public SignInTest {
  public:
    // Opens the display on its own (no sign-in afterwards) and measures its hand-over.
    void Open(bool irisClosed) {
        Install();
        int titles = 0;
        App::gameServices().TitleShow = [this, &titles] {
            ++titles;
            titleFrame = engine::Time::frameCount();
        };
        h.LoadScene("TestBoot");
        ASSERT_TRUE(IrisTransition::instance);
        // TestBoot creates the iris, so its state can be set only after that load, and it must be
        // set before the routine starts.
        IrisTransition::instance->CurrStatus = irisClosed ? UIEStatus::Closed : UIEStatus::Open;
        // The scene without its controller's start: only the display's routine runs.
        h.Register("DisplayOnly", [](engine::Scene& s) {
            BuildLoginScene(s);
            engine::FindFirst<LoginUpdate>()->SetEnabled(false);
        });
        h.LoadScene("DisplayOnly");
        display = engine::FindFirst<LoginSceneDisplay>();
        ASSERT_NE(display, nullptr);
        startFrame = engine::Time::frameCount();
        startTime = engine::Time::time();
        display->StartRoutine(display->SetupSceneButtons(
            [this] {
                doneFrame = engine::Time::frameCount();
                doneTime = engine::Time::time();
            },
            false));
        ASSERT_TRUE(h.RunUntil([this] { return doneFrame >= 0; }, 5));
        EXPECT_EQ(titles, 1);
    }

    LoginSceneDisplay* display = nullptr;
    // -1 means "not yet"; Open() waits for doneFrame to reach 0 or more.
    std::int64_t startFrame = 0, titleFrame = -1, doneFrame = -1;
    double startTime = 0, doneTime = 0;
};

TEST_F(LoginSceneDisplayTest, FromAClosedIrisTheTitleComesAtOnceAndTheHandOverAfterPoint4s) {
    Open(true);
    EXPECT_EQ(titleFrame, startFrame) << "the title in the first step";
    const double step = engine::Time::deltaTime();
    // With a step of 0.02 s the centre is 0.44 s, so 0.42 to 0.46 s passes; 1e-6 absorbs rounding.
    EXPECT_NEAR(doneTime - startTime, 0.4 + 2 * step, step + 1e-6);
    EXPECT_TRUE(display->StartUpExitUIE->isVisible() || display->StartUpExitUIE->isShowing());
    h.RunFor(1.6);
    EXPECT_EQ(display->BackgroundColor(), display->BackGroundColor) << "faded over 1.5 s";
}

TEST_F(LoginSceneDisplayTest, FromAnOpenIrisTheIrisClosesFirstAndTheHandOverAfterPoint9s) {
    Open(false);
    EXPECT_EQ(titleFrame, startFrame + 1) << "the title once the iris closes";
    const double step = engine::Time::deltaTime();
    // Half a second and one step more than from a closed iris: at 0.02 s a step, 0.94 to 0.98 s
    // passes.
    EXPECT_NEAR(doneTime - startTime, 0.9 + 3 * step, step + 1e-6);
    EXPECT_NE(IrisTransition::instance->CurrStatus, UIEStatus::Open);
}

TEST_F(LoginSceneDisplayTest, TheSceneHasNoLoginMenu) {
    Install();
    h.LoadScene(kLoginSceneName);
    engine::FindFirst<LoginSceneDisplay>()->StartLoginMenu(LoginMenuType::Login, false);
    EXPECT_TRUE(log.Contains("NO BE HERE!!!"));
}

}  // namespace
