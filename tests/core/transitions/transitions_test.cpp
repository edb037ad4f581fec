// The iris and the logo circles on the virtual clock (0.05 s a frame): when each callback
// runs, when the circles start, the instant finishes, the status values, and the two small
// drawing components.
#include "core/transitions/iris_transition.h"
#include "core/transitions/logo_circles.h"
#include "core/transitions/lt_background.h"
#include "core/transitions/lt_circle_ring.h"
#include "core/transitions/transitions_builder.h"
#include "engine/core/time.h"
#include "engine/gfx/line_renderer.h"
#include "engine/testing/harness.h"
#include "engine/ui/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using engine::Vec3;

// At 50000 microseconds a frame, the iris's 0.4 seconds take exactly 8 frames, which is where the
// frame numbers in the expected events come from.
engine::testing::HarnessOptions Options() {
    engine::testing::HarnessOptions o;
    o.stepMicros = 50000;
    return o;
}

// Builds one iris and one set of logo circles per test and collects callbacks as text, so that a
// single comparison covers their order, their timing and the status they saw.
class TransitionsTest : public ::testing::Test {
  protected:
    TransitionsTest() : h(Options()) {}
    void SetUp() override {
        iris = CreateIrisTransition();
        circles = CreateLogoCircles();
        h.RunFrames(1);  // Start
        // Taken after the start frame, so that a request made at the top of a test counts from
        // frame 0.
        start = engine::Time::frameCount();
    }

    // Notes the frame (since the test began) on which a callback ran, and the iris's status
    // at that moment.
    VidStartEventHandler Note(const std::string& what) {
        // Start frame and status are read when the callback runs, not when the note is made. A
        // test can therefore move start to count from a later request. For example, "closed@8 1"
        // means the callback ran 8 frames on, with the status already Closed.
        return [this, what] {
            events.push_back(what + "@" + std::to_string(engine::Time::frameCount() - start) + " " +
                             std::to_string(static_cast<int>(iris->CurrStatus)));
        };
    }
    float Scale() const { return iris->Iris->transform.localScale.x; }
    // Runs until the circles' element is no longer animating.
    void Settle() { h.RunFor(0.6); }

    engine::testing::Harness h;
    IrisTransition* iris = nullptr;
    LogoCircles* circles = nullptr;
    std::int64_t start = 0;
    std::vector<std::string> events;
};

// The event texts in the tests below print the status as one of these numbers.
TEST(UIEStatusValues, AreStoredAsTheseIntegers) {
    EXPECT_EQ(static_cast<int>(UIEStatus::Open), 0);
    EXPECT_EQ(static_cast<int>(UIEStatus::Closed), 1);
    EXPECT_EQ(static_cast<int>(UIEStatus::Opening), 2);
    EXPECT_EQ(static_cast<int>(UIEStatus::Closing), 3);
}

TEST_F(TransitionsTest, StartsOpenAndFullyOpenWithTheNamedDefaults) {
    EXPECT_EQ(IrisTransition::instance.get(), iris);
    EXPECT_EQ(iris->CurrStatus, UIEStatus::Open);
    EXPECT_TRUE(iris->Iris->activeSelf());
    EXPECT_EQ(iris->Iris->transform.localScale,
              (Vec3{iris->IrisOuterScale, iris->IrisOuterScale, 1}));
    EXPECT_FLOAT_EQ(iris->IristransitionDuration, 0.4f);
    EXPECT_EQ(iris->OpenIrisEase, engine::ui::Ease::InBounce);
    EXPECT_EQ(iris->CloseIrisEase, engine::ui::Ease::OutBounce);
    // For the circles the words run the other way round from what one may expect: Open means
    // hidden and Closed means fully shown, with Opening while they appear and Closing while they
    // vanish.
    EXPECT_EQ(circles->CircleUIEStatus, UIEStatus::Open);
    EXPECT_FALSE(circles->ConnectCirlceUIE->object()->activeSelf());
}

TEST_F(TransitionsTest, ClosingCallsBackOnceTheIrisIsClosed) {
    iris->CloseIrisTransition(false, 0, Note("closed"));
    EXPECT_EQ(iris->CurrStatus, UIEStatus::Closing);
    h.RunFrames(4);  // halfway through the 0.4 s
    const float outer = iris->IrisOuterScale, inner = iris->IrisInnerScale;
    // Half the duration has passed, so the scale should be the eased value at 0.5 between the
    // outer and inner scale.
    EXPECT_NEAR(Scale(),
                outer + (inner - outer) * engine::ui::Evaluate(engine::ui::Ease::OutBounce, 0.5f),
                1e-4);
    EXPECT_TRUE(events.empty());
    h.RunFrames(4);
    EXPECT_EQ(events, (std::vector<std::string>{"closed@8 1"}));  // already Closed when called back
    EXPECT_EQ(iris->CurrStatus, UIEStatus::Closed);
    EXPECT_NEAR(Scale(), inner, 1e-5);
    EXPECT_EQ(circles->CircleUIEStatus, UIEStatus::Open);  // not asked for
}

TEST_F(TransitionsTest, OpeningCallsBackWhileStillOpeningThenDeactivatesTheIris) {
    iris->CloseIrisTransition(false, 0, {});
    // Ten frames, two more than the closing needs, so the iris is surely closed before the opening
    // is timed.
    h.RunFor(0.5);
    start = engine::Time::frameCount();
    iris->OpenRingsTransition(Note("opened"));
    EXPECT_EQ(iris->CurrStatus, UIEStatus::Opening);
    // The opening begins from the inner scale at once, before any frame has run.
    EXPECT_FLOAT_EQ(Scale(), iris->IrisInnerScale);
    h.RunFrames(4);
    const float outer = iris->IrisOuterScale, inner = iris->IrisInnerScale;
    EXPECT_NEAR(Scale(),
                inner + (outer - inner) * engine::ui::Evaluate(engine::ui::Ease::InBounce, 0.5f),
                1e-4);
    h.RunFrames(4);
    // Unlike closing, opening calls back before the status changes: the callback sees 2 for
    // Opening, and only afterwards is it Open. Code in a callback cannot count on the iris being
    // open yet.
    EXPECT_EQ(events, (std::vector<std::string>{"opened@8 2"}));
    EXPECT_EQ(iris->CurrStatus, UIEStatus::Open);
    EXPECT_FALSE(iris->Iris->activeSelf());
}

TEST_F(TransitionsTest, RequestsForTheStateInHandCallBackAtOnce) {
    iris->OpenRingsTransition(Note("open already"));
    iris->CloseIrisTransition(false, 0, Note("closed"));
    // The second request is answered at once with status 3, so it comes before the first one's
    // callback, which still arrives on frame 8.
    iris->CloseIrisTransition(false, 0, Note("closing already"));
    h.RunFor(0.5);
    iris->CloseIrisTransition(true, 0.1f, Note("closed already"));
    // Already closed: the circles start at once, without their delay.
    EXPECT_EQ(circles->CircleUIEStatus, UIEStatus::Opening);
    EXPECT_TRUE(circles->ConnectCirlceUIE->isShowing());
    // Moves the count to the opening, so the last two notes are measured from here; "closed
    // already" was noted before this, at frame 10.
    start = engine::Time::frameCount();
    iris->OpenRingsTransition(Note("opened"));
    iris->OpenRingsTransition(Note("opening already"));
    EXPECT_EQ(events,
              (std::vector<std::string>{"open already@0 0", "closing already@0 3", "closed@8 1",
                                        "closed already@10 1", "opening already@0 2"}));
    h.RunFor(0.5);
    EXPECT_EQ(events.back(), "opened@8 2");
}

TEST_F(TransitionsTest, CirclesWithANegativeDelayStartWithTheClosing) {
    iris->CloseIrisTransition(true, -0.001f, Note("closed"));
    EXPECT_EQ(circles->CircleUIEStatus, UIEStatus::Opening);
    EXPECT_TRUE(circles->ConnectCirlceUIE->isShowing());
    h.RunFrames(8);
    EXPECT_EQ(events, (std::vector<std::string>{"closed@8 1"}));
    // Had the end of the closing started the circles a second time, they would be Opening again
    // here.
    EXPECT_EQ(circles->CircleUIEStatus, UIEStatus::Closed);  // shown, and not shown again
    EXPECT_FALSE(circles->ShowPending());
}

TEST_F(TransitionsTest, CirclesWithADelayStartThatLongAfterTheIrisHasClosed) {
    iris->CloseIrisTransition(true, 0.1f, Note("closed"));
    h.RunFrames(7);
    // One frame before the iris is closed, the delay has not even begun to count.
    EXPECT_EQ(circles->CircleUIEStatus, UIEStatus::Open);
    h.RunFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"closed@8 1"}));
    // The status turns to Opening as soon as the wait begins, although the element is still
    // inactive. ShowPending is what tells waiting from actual movement.
    EXPECT_EQ(circles->CircleUIEStatus, UIEStatus::Opening);
    EXPECT_TRUE(circles->ShowPending());
    EXPECT_FALSE(circles->ConnectCirlceUIE->object()->activeSelf());
    h.RunFrames(1);
    EXPECT_FALSE(circles->ConnectCirlceUIE->isShowing());
    // The iris closed on frame 8 and 0.1 seconds is two frames, so the circles appear on frame 10
    // and not on frame 9.
    h.RunFrames(1);  // 0.1 s after the close
    EXPECT_TRUE(circles->ConnectCirlceUIE->isShowing());
    Settle();
    EXPECT_EQ(circles->CircleUIEStatus, UIEStatus::Closed);
}

TEST_F(TransitionsTest, ShowingShownCirclesAndHidingHiddenOnesDoNothing) {
    circles->HideCicles();
    EXPECT_EQ(circles->CircleUIEStatus, UIEStatus::Open);
    EXPECT_TRUE(circles->ConnectCirlceUIE->isHidden());
    circles->ShowCircles(0);
    Settle();
    ASSERT_EQ(circles->CircleUIEStatus, UIEStatus::Closed);
    // Already shown circles must not go back to Opening, which would play their animation again.
    circles->ShowCircles(0);
    EXPECT_EQ(circles->CircleUIEStatus, UIEStatus::Closed);
    EXPECT_TRUE(circles->ConnectCirlceUIE->isVisible());
    circles->HideCicles();
    EXPECT_EQ(circles->CircleUIEStatus, UIEStatus::Closing);
    // A second hide while the first one runs must neither restart it nor finish it early.
    circles->HideCicles();
    EXPECT_TRUE(circles->ConnectCirlceUIE->isHiding());
    Settle();
    EXPECT_EQ(circles->CircleUIEStatus, UIEStatus::Open);
    EXPECT_FALSE(circles->ConnectCirlceUIE->object()->activeSelf());
}

// Reversing direction does not blend the two animations: the running one jumps to its end and the
// opposite one starts from there, within the same call.
TEST_F(TransitionsTest, ChangesOfMindFinishTheRunningAnimationAtOnce) {
    circles->ShowCircles(0);
    h.RunFrames(2);
    ASSERT_TRUE(circles->ConnectCirlceUIE->isShowing());
    circles->HideCicles();  // the show completes at once, then the hide plays
    EXPECT_EQ(circles->CircleUIEStatus, UIEStatus::Closing);
    EXPECT_TRUE(circles->ConnectCirlceUIE->isHiding());
    h.RunFrames(2);
    circles->ShowCircles(0);  // the hide completes at once, then the show plays
    EXPECT_EQ(circles->CircleUIEStatus, UIEStatus::Opening);
    EXPECT_TRUE(circles->ConnectCirlceUIE->isShowing());
    Settle();
    EXPECT_EQ(circles->CircleUIEStatus, UIEStatus::Closed);
}

TEST_F(TransitionsTest, AHideCancelsADelayedShowThatIsStillWaiting) {
    circles->ShowCircles(1.0f);
    // 0.25 of the 1.0 seconds have gone, so the show is still waiting and nothing has appeared.
    h.RunFrames(5);
    ASSERT_TRUE(circles->ShowPending());
    circles->HideCicles();
    EXPECT_FALSE(circles->ShowPending());
    h.RunFor(2.0);  // well past the delay
    // Nothing was on screen to hide, so the status ends back at Open and the cancelled wait does
    // not bring the circles up later.
    EXPECT_EQ(circles->CircleUIEStatus, UIEStatus::Open);
    EXPECT_TRUE(circles->ConnectCirlceUIE->isHidden());
    EXPECT_FALSE(circles->ConnectCirlceUIE->object()->activeSelf());
}

TEST_F(TransitionsTest, ClosingWhileOpeningEndsTheOpeningFirst) {
    iris->CloseIrisTransition(false, 0, {});
    h.RunFor(0.5);
    start = engine::Time::frameCount();
    iris->OpenRingsTransition(Note("opened"));
    h.RunFrames(2);
    iris->CloseIrisTransition(false, 0, Note("closed"));
    // Closing completes the opening on the spot, so the opening's callback runs on frame 2, still
    // with status Opening, before the closing takes over.
    EXPECT_EQ(events, (std::vector<std::string>{"opened@2 2"}));
    EXPECT_EQ(iris->CurrStatus, UIEStatus::Closing);
    // A finished opening deactivates the iris, so the closing has to activate it again to be seen.
    EXPECT_TRUE(iris->Iris->activeSelf());
    h.RunFor(0.5);
    // The closing takes its full 8 frames from frame 2, hence frame 10.
    EXPECT_EQ(events.back(), "closed@10 1");
    EXPECT_EQ(iris->CurrStatus, UIEStatus::Closed);  // the opening did not come back
}

TEST_F(TransitionsTest, TheFirstInstancesSurviveSceneLoadsAndLaterCopiesStepAside) {
    // The next scene creates its own iris and circles, as every scene might; these copies have to
    // give way to the first ones.
    h.Register("Next", [](engine::Scene&) {
        CreateIrisTransition();
        CreateLogoCircles();
    });
    // Starts closing before the load, so the animation and its callback must carry over into the
    // next scene.
    iris->CloseIrisTransition(false, 0, Note("closed"));
    h.LoadScene("Next");
    h.RunFor(0.5);
    EXPECT_EQ(IrisTransition::instance.get(), iris);
    EXPECT_EQ(LogoCircles::instance.get(), circles);
    // The surplus iris is gone altogether and not merely ignored by the instance pointer.
    EXPECT_EQ(engine::FindAll<IrisTransition>().size(), 1u);
    EXPECT_EQ(iris->CurrStatus, UIEStatus::Closed);  // closed in one scene
    ASSERT_EQ(events.size(), 1u);
    iris->OpenRingsTransition({});  // opens in the next
    h.RunFor(0.5);
    EXPECT_EQ(iris->CurrStatus, UIEStatus::Open);
}

TEST_F(TransitionsTest, TheBackgroundKeepsItsSizeBelowAMaskScaleOfATenth) {
    auto* background = engine::FindFirst<LTBackGround>();
    ASSERT_NE(background, nullptr);
    struct Case {
        float mx, my;
        Vec3 expected;
    };
    // Below 0.1 each axis is scaled by 0.1 divided by the mask's scale, which cancels the
    // shrinking: a mask of 0.02 gives 5 and 0.04 gives 2.5. From 0.1 upwards the background stays
    // at 1.
    const std::vector<Case> cases{
        {1, 1, {1, 1, 1}},         {0.11f, 0.2f, {1, 1, 1}},     {0.1f, 0.1f, {1, 1, 1}},
        {0.05f, 0.05f, {2, 2, 1}}, {0.02f, 0.04f, {5, 2.5f, 1}},
    };
    for (const auto& c : cases) {
        background->MaskTransform->transform.localScale = {c.mx, c.my, 1};
        // Called directly, so each case is checked without running a frame.
        background->Update();
        const Vec3 s = background->object()->transform.localScale;
        EXPECT_NEAR(s.x, c.expected.x, 1e-4) << c.mx;
        EXPECT_NEAR(s.y, c.expected.y, 1e-4) << c.my;
        EXPECT_FLOAT_EQ(s.z, 1);
    }
    // A mask scale of zero would make that division infinite, so it has to be caught.
    background->MaskTransform->transform.localScale = {0, 0, 1};
    background->Update();
    EXPECT_TRUE(std::isfinite(background->object()->transform.localScale.x));
}

TEST_F(TransitionsTest, RingPointsStartTwentyDegreesRoundAndCloseOnTheFirst) {
    auto* o = engine::Object::Create("Ring");
    auto* line = o->AddComponent<engine::LineRenderer>();
    auto* ring = o->AddComponent<LTCircleRing>();
    ring->segments = 6;
    ring->xradius = 50;
    ring->yradius = 20;
    h.RunFrames(1);
    // Six segments need seven points, because the last point repeats the first to close the ring.
    ASSERT_EQ(line->positionCount(), 7);
    ring->CreatePoints();
    const double rad = std::numbers::pi / 180;
    for (int i = 0; i <= 6; ++i) {
        // The angle starts at 20 degrees and grows by 360 / 6 = 60 per point, so point 6 is at 380
        // degrees, the same place as point 0. Sine gives x and cosine gives y, so angles run
        // clockwise from the top; point 0 is at about (17.1, 18.8).
        const double a = (20 + i * 60) * rad;
        EXPECT_NEAR(line->GetPosition(i).x, std::sin(a) * 50, 1e-3) << i;
        EXPECT_NEAR(line->GetPosition(i).y, std::cos(a) * 20, 1e-3) << i;
        EXPECT_FLOAT_EQ(line->GetPosition(i).z, 0);
    }
    EXPECT_NEAR(line->GetPosition(6).x, line->GetPosition(0).x, 1e-3);
    EXPECT_NEAR(line->GetPosition(6).y, line->GetPosition(0).y, 1e-3);
    // A ring that is not configured has 60 segments.
    EXPECT_EQ(LTCircleRing().segments, 60);
}

}  // namespace
